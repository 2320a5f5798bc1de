#pragma once
// Temporary folders, small file helpers and 7z archives built by the tests.
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "util/files.h"

namespace testsupport {

class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vmp-test-XXXXXX").string();
        path_ = ::mkdtemp(tmpl.data());
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_EQ(util::WriteFileAtomic(path, text).message(), "");
}

inline std::string ReadText(const std::string& path) {
    auto r = util::ReadFile(path);
    return r.ok() ? *r : "<missing>";
}

// One archive entry: a file with content, or a folder when the name ends in "/".
using ArchiveEntry = std::pair<std::string, std::string>;

// Writes a 7z archive holding the entries with their names exactly as given.
inline void Write7z(const std::string& path, const std::vector<ArchiveEntry>& entries) {
    // Entry names are converted to UTF-16 through the thread's locale.
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    locale_t old = uselocale(utf8);
    struct archive* a = archive_write_new();
    archive_write_set_format_7zip(a);
    ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK) << archive_error_string(a);
    for (const auto& [name, content] : entries) {
        struct archive_entry* e = archive_entry_new();
        archive_entry_set_pathname_utf8(e, name.c_str());
        const bool isDir = !name.empty() && name.back() == '/';
        archive_entry_set_filetype(e, isDir ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(e, isDir ? 0755 : 0644);
        archive_entry_set_size(e, isDir ? 0 : static_cast<la_int64_t>(content.size()));
        ASSERT_EQ(archive_write_header(a, e), ARCHIVE_OK) << archive_error_string(a);
        if (!isDir) archive_write_data(a, content.data(), content.size());
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
    uselocale(old);
    freelocale(utf8);
}

// Sets an environment variable for the lifetime of the object (unset when
// value is null), restoring the previous value afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
        if (value) ::setenv(name, value, 1); else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (hadOld_) ::setenv(name_.c_str(), old_.c_str(), 1); else ::unsetenv(name_.c_str());
    }

private:
    std::string name_, old_;
    bool hadOld_ = false;
};

}  // namespace testsupport

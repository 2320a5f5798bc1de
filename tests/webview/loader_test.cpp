// Finding, opening and resolving the library, and the loader's error texts.
#include "webview/loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kBuilt = VMP_TEST_WEBVIEW_LIBRARY;
const std::string kIncomplete = VMP_TEST_INCOMPLETE_LIBRARY;

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

TEST(LibraryCandidates, WEBVIEW_PATHThenExecutableFolderThenSystemSearch) {
    char exe[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    const std::string exeDir = fs::path(exe).parent_path().string();

    ::setenv("WEBVIEW_PATH", "/opt/wv", 1);
    EXPECT_EQ(webview::LibraryCandidates(),
              (std::vector<std::string>{"/opt/wv/libwebview.so", exeDir + "/libwebview.so", "libwebview.so"}));
    ::setenv("WEBVIEW_PATH", "", 1);
    EXPECT_EQ(webview::LibraryCandidates(),
              (std::vector<std::string>{exeDir + "/libwebview.so", "libwebview.so"}));
    ::unsetenv("WEBVIEW_PATH");
    EXPECT_EQ(webview::LibraryCandidates().size(), 2u);
}

TEST(OpenLibrary, ResolvesEveryEntryPointOfTheBuiltLibrary) {
    auto api = webview::OpenLibrary({kBuilt, "libwebview.so"});
    ASSERT_TRUE(api.ok()) << api.error();
    const void* slots[] = {
        reinterpret_cast<const void*>(api->create),   reinterpret_cast<const void*>(api->destroy),
        reinterpret_cast<const void*>(api->run),      reinterpret_cast<const void*>(api->terminate),
        reinterpret_cast<const void*>(api->dispatch), reinterpret_cast<const void*>(api->get_window),
        reinterpret_cast<const void*>(api->set_title), reinterpret_cast<const void*>(api->set_size),
        reinterpret_cast<const void*>(api->navigate), reinterpret_cast<const void*>(api->set_html),
        reinterpret_cast<const void*>(api->init),     reinterpret_cast<const void*>(api->eval),
        reinterpret_cast<const void*>(api->bind),     reinterpret_cast<const void*>(api->unbind),
        reinterpret_cast<const void*>(api->ret),
    };
    for (const void* slot : slots) EXPECT_NE(slot, nullptr);
}

TEST(OpenLibrary, ReportsTheLoaderErrors) {
    char tmpl[] = "/tmp/vmp-webview-loader-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string root = tmpl;
    const std::string notELF = root + "/libwebview.so";
    std::ofstream(notELF) << "not a library";

    // The first candidate that exists is the one opened, even when a later
    // one would have worked.
    auto r = webview::OpenLibrary({root + "/missing/libwebview.so", kIncomplete, kBuilt});
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(startsWith(r.error(), "webview: failed to load symbol webview_unbind: ")) << r.error();
    EXPECT_NE(r.error().find("undefined symbol: webview_unbind"), std::string::npos) << r.error();

    r = webview::OpenLibrary({notELF, kBuilt});
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(startsWith(r.error(), "webview: failed to load native library: " + notELF)) << r.error();

    // Nothing found on disk: the last candidate goes to the system search.
    r = webview::OpenLibrary({root + "/missing/libwebview.so", "libvmp-no-such-library.so"});
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(startsWith(r.error(), "webview: failed to load native library: libvmp-no-such-library.so"))
        << r.error();

    EXPECT_EQ(webview::OpenLibrary({}).error(), "webview: native library handle is nil");
    fs::remove_all(root);
}

TEST(CreateWindow, NeedsResolvedSymbolsAndReportsANullWindow) {
    EXPECT_EQ(webview::CreateWindow(nullptr, false).error(), "webview: native symbols are not initialized");
    webview::Api empty;
    EXPECT_EQ(webview::CreateWindow(&empty, false).error(), "webview: native symbols are not initialized");

    // Without a display the toolkit cannot start and the library answers null.
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    auto api = webview::OpenLibrary({kBuilt});
    ASSERT_TRUE(api.ok()) << api.error();
    EXPECT_EQ(webview::CreateWindow(&*api, false).error(), "webview: failed to create window");
}

TEST(ErrorText, NamesTheBindingFailures) {
    EXPECT_EQ(webview::ErrorText(WEBVIEW_ERROR_OK), "");
    EXPECT_EQ(webview::ErrorText(WEBVIEW_ERROR_DUPLICATE), "function name already bound");
    EXPECT_EQ(webview::ErrorText(WEBVIEW_ERROR_NOT_FOUND), "function name not bound");
    EXPECT_EQ(webview::ErrorText(42), "unspecified error 42");
}

}  // namespace

/*
 * Asks the user for a file through a zenity child process and cleans up proposed file names. The
 * public dialog functions only assemble arguments; runZenity spawns the program, reads the chosen
 * path from its standard output, and maps the exit status to a path or an error text. The calling
 * thread is blocked until the dialog closes. isExportCancelled tells a dismissed dialog from a
 * real failure by that text.
 */
#include "bridge/export_dialog.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "util/unicode.h"

extern char** environ;

namespace bridge {

std::string sanitizeExportFileName(const std::string& nameIn) {
    std::string name = util::TrimSpace(nameIn);
    if (name.empty()) return "menu";
    // The test for the zero byte is needed because strchr also matches the string's terminator.
    // For example, " a/b:c. " is trimmed to "a/b:c.", becomes "a_b_c." here, and ends as "a_b_c"
    // below.
    for (char& c : name) {
        if (std::strchr("<>:\"/\\|?*", c) != nullptr && c != '\0') c = '_';
    }
    const size_t begin = name.find_first_not_of(" .");
    // Reached by names made up only of blanks and full stops, such as "...".
    if (begin == std::string::npos) return "menu";
    const size_t end = name.find_last_not_of(" .");
    return name.substr(begin, end - begin + 1);
}

// The match is on wording alone, so an error text from runZenity must contain "cancel" only when
// the user backed out.
bool isExportCancelled(const std::string& error) {
    return !error.empty() && util::ToLower(error).find("cancel") != std::string::npos;
}

namespace {

// Runs zenity with `args` (after the program name) and reads its answer by
// the rules of saveExportDialog.
DialogAnswer runZenity(std::vector<std::string> args) {
    const std::string program = "zenity";
    // Inserted before the pointers are taken, because growing the vector could move the strings
    // that argv points into.
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    // Close-on-exec keeps the pipe's own descriptors out of the started program; the copy that
    // dup2 places on standard output does not carry the flag and stays open.
    if (::pipe2(out, O_CLOEXEC) != 0) return {"", std::string("pipe: ") + std::strerror(errno)};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent's write end has to be closed before reading, or the loop below would never see
    // end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        // posix_spawnp returns its error number, so rc is tested here and not errno.
        if (rc == ENOENT) return {"", "exec: \"zenity\": executable file not found in $PATH"};
        return {"", "exec: \"zenity\": " + std::string(std::strerror(rc))};
    }
    std::string output;
    char buf[4096];
    for (;;) {
        // Reads to end of file before waiting, so the child cannot stall on a full pipe. An
        // interrupted read is retried; other errors end the loop with what has arrived.
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        output.append(buf, static_cast<size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) return {"", "signal: " + std::string(::strsignal(WTERMSIG(status)))};
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 1) return {"", "cancelled"};
    if (code != 0) return {"", "exit status " + std::to_string(code)};
    // Removes the line break that zenity prints after the path.
    std::string path = util::TrimSpace(output);
    if (path.empty()) return {"", "cancelled"};
    return {path, ""};
}

}  // namespace

DialogAnswer saveExportDialog(const std::string& proposedName) {
    return saveExportDialog(proposedName, "Save menu export", {"Text files | *.txt"});
}

DialogAnswer saveExportDialog(const std::string& proposedName, const std::string& title,
                              const std::vector<std::string>& filters) {
    // Name and title are joined to their options with "=", so a name starting with a dash is not
    // taken for an option.
    std::vector<std::string> args = {"--file-selection", "--save", "--filename=" + proposedName, "--title=" + title};
    for (const std::string& f : filters) args.push_back("--file-filter=" + f);
    args.push_back("--file-filter=All files | *");
    return runZenity(std::move(args));
}

DialogAnswer openImportDialog() {
    return runZenity({"--file-selection", "--title=Import foods",
                      "--file-filter=CSV and TSV files | *.csv *.CSV *.tsv *.TSV *.txt",
                      "--file-filter=All files | *"});
}

}  // namespace bridge

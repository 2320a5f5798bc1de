#pragma once
// Support for tests that need a real X display: a private Xvfb server and a
// process environment that keeps GTK and WebKit away from the user's own
// files and session.
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A temporary folder removed with everything in it when the object goes.
class TempDir {
public:
    explicit TempDir(const std::string& prefix);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Xvfb on a display number the server picks itself (-displayfd), so tests
// running side by side never collide. Started with -noreset so that the last
// client leaving does not reset the server under the next one.
class Xvfb {
public:
    // Null with `error` set when the server does not come up within 15 s.
    static std::unique_ptr<Xvfb> Start(std::string& error);
    ~Xvfb();  // stops the server and reaps it
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    // ":N"
    const std::string& display() const { return display_; }
    pid_t pid() const { return pid_; }

private:
    Xvfb() = default;
    pid_t pid_ = -1;
    std::string display_;
};

// Points this process (and the processes it starts) at `display`, with HOME
// and the XDG folders inside `home`, no session bus and no accessibility bus.
void UseIsolatedDesktop(const std::string& display, const std::string& home);

// The environment of UseIsolatedDesktop as NAME=VALUE entries for a child
// process, built from this process's environment.
std::vector<std::string> IsolatedEnvironment(const std::string& display, const std::string& home);

// Runs a program (no shell) and waits for it; its standard output comes back
// in `out`. Returns the exit status, or -1 when it could not run.
int RunProgram(const std::vector<std::string>& argv, std::string* out = nullptr);

// Reads a whole file ("" when it cannot be read).
std::string ReadAll(const std::string& path);
void WriteAll(const std::string& path, const std::string& bytes, unsigned mode = 0644);

}  // namespace testsupport

#include "program.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "display_support.h"

namespace windowtest {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

void CopyProgram(const std::string& distDir, const std::string& dir) {
    for (const char* name : {"VantrelMealPlanner", "FoodTemplates.7z", "MenuTemplates.7z"}) {
        fs::copy_file(distDir + "/" + name, dir + "/" + name, fs::copy_options::overwrite_existing);
    }
}

int PatchFile(const std::string& path, const std::string& from, const std::string& to, const std::string& within) {
    if (from.size() != to.size() || from.empty()) return 0;
    std::string bytes = testsupport::ReadAll(path);
    size_t begin = 0, end = bytes.size();
    if (!within.empty()) {
        begin = bytes.find(within);
        if (begin == std::string::npos) return -1;
        end = begin + within.size();
    }
    int count = 0;
    for (size_t at = bytes.find(from, begin); at != std::string::npos && at + from.size() <= end;
         at = bytes.find(from, at + from.size())) {
        bytes.replace(at, from.size(), to);
        ++count;
    }
    testsupport::WriteAll(path, bytes, 0755);
    return count;
}

Process Start(const std::vector<std::string>& argv, const std::vector<std::string>& envp,
              const std::string& stderrPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args, env;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : envp) env.push_back(const_cast<char*>(e.c_str()));
    args.push_back(nullptr);
    env.push_back(nullptr);
    Process p;
    p.stderrPath = stderrPath;
    p.started = std::chrono::steady_clock::now();
    if (::posix_spawn(&p.pid, args[0], &actions, nullptr, args.data(), env.data()) != 0) p.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return p;
}

bool Running(const Process& p) {
    if (p.pid <= 0) return false;
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(p.pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return false;
    return info.si_pid == 0;
}

int WaitExit(Process& p, std::chrono::milliseconds timeout) {
    if (p.pid <= 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (::waitpid(p.pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(p.pid, SIGKILL);
            ::waitpid(p.pid, &status, 0);
            p.pid = -1;
            return -1;
        }
        std::this_thread::sleep_for(50ms);
    }
    p.pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string FindWindow(const std::string& display, const std::string& nameRegex) {
    std::string out;
    ::setenv("DISPLAY", display.c_str(), 1);
    if (testsupport::RunProgram({"xdotool", "search", "--name", nameRegex}, &out) != 0) return "";
    return out.substr(0, out.find('\n'));
}

std::string WindowSize(const std::string& display, const std::string& windowId) {
    std::string out;
    ::setenv("DISPLAY", display.c_str(), 1);
    if (testsupport::RunProgram({"xdotool", "getwindowgeometry", "--shell", windowId}, &out) != 0) return "";
    auto value = [&](const std::string& key) {
        const size_t at = out.find(key + "=");
        return at == std::string::npos ? std::string() : out.substr(at + key.size() + 1, out.find('\n', at) - at - key.size() - 1);
    };
    return value("WIDTH") + "x" + value("HEIGHT");
}

bool SendDeleteWindow(const std::string& display, const std::string& windowId) {
    Display* dpy = XOpenDisplay(display.c_str());
    if (dpy == nullptr) return false;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = static_cast<Window>(std::stoul(windowId));
    ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    const Status ok = XSendEvent(dpy, ev.xclient.window, False, NoEventMask, &ev);
    XFlush(dpy);
    XCloseDisplay(dpy);
    return ok != 0;
}

bool PointerDrag(const std::string& display, int fromX, int fromY, int toX, int toY) {
    ::setenv("DISPLAY", display.c_str(), 1);
    auto move = [](int x, int y) {
        return testsupport::RunProgram({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}) == 0;
    };
    bool ok = move(fromX, fromY);
    std::this_thread::sleep_for(200ms);
    ok = ok && testsupport::RunProgram({"xdotool", "mousedown", "1"}) == 0;
    std::this_thread::sleep_for(200ms);
    // Small steps first, so the drag starts near the press; then a glide.
    int x = fromX, y = fromY;
    for (int i = 0; ok && i < 4; ++i) {
        x += toX >= fromX ? 3 : -3;
        ok = move(x, y);
        std::this_thread::sleep_for(50ms);
    }
    constexpr int kSteps = 16;
    const int startX = x, startY = y;
    for (int i = 1; ok && i <= kSteps; ++i) {
        ok = move(startX + (toX - startX) * i / kSteps, startY + (toY - startY) * i / kSteps);
        std::this_thread::sleep_for(50ms);
    }
    // Hovering over the target, the engine sends dragover to it a few times.
    for (int i = 0; ok && i < 4; ++i) {
        ok = move(toX + (i % 2), toY);
        std::this_thread::sleep_for(100ms);
    }
    const bool released = testsupport::RunProgram({"xdotool", "mouseup", "1"}) == 0;
    return ok && released;
}

void BecomeSubreaper() { ::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0); }

std::vector<pid_t> LeftoverChildren(pid_t except, std::chrono::milliseconds grace) {
    const auto deadline = std::chrono::steady_clock::now() + grace;
    const std::string self = std::to_string(::getpid());
    for (;;) {
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        std::vector<pid_t> left;
        for (const auto& entry : fs::directory_iterator("/proc")) {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos) continue;
            const std::string st = testsupport::ReadAll(entry.path().string() + "/stat");
            // Fields after the parenthesised command: state, then parent pid.
            const size_t close = st.rfind(')');
            if (close == std::string::npos) continue;
            std::string rest = st.substr(close + 2);
            rest = rest.substr(rest.find(' ') + 1);
            const pid_t pid = static_cast<pid_t>(std::stol(name));
            if (rest.substr(0, rest.find(' ')) == self && pid != except) left.push_back(pid);
        }
        if (left.empty() || std::chrono::steady_clock::now() > deadline) return left;
        std::this_thread::sleep_for(100ms);
    }
}

}  // namespace windowtest

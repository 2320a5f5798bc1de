#pragma once
// Driving the staged program from outside, as a user's desktop would: a
// portable copy in a temporary folder, the process started on a private
// display, its window found and closed through X.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace windowtest {

// A portable copy of the staged program (executable and the two template
// archives) in `dir`.
void CopyProgram(const std::string& distDir, const std::string& dir);

// Replaces every occurrence of `from` (inside the region of the file that
// equals `within`, or anywhere when `within` is empty) with `to`, which has
// the same length. Returns how many were replaced; -1 when `within` does not
// occur in the file.
int PatchFile(const std::string& path, const std::string& from, const std::string& to,
              const std::string& within = "");

struct Process {
    pid_t pid = -1;
    std::chrono::steady_clock::time_point started;
    std::string stderrPath;
};

// Starts argv with envp; standard error goes to stderrPath.
Process Start(const std::vector<std::string>& argv, const std::vector<std::string>& envp,
              const std::string& stderrPath);

// True while the process has not ended (it is not reaped here).
bool Running(const Process& p);

// Waits for the process; its exit status, or -1 when it did not end in time
// (it is then killed) or died from a signal.
int WaitExit(Process& p, std::chrono::milliseconds timeout);

// The first X window whose name matches the regular expression, or "".
std::string FindWindow(const std::string& display, const std::string& nameRegex);

// "WIDTHxHEIGHT" of an X window, or "".
std::string WindowSize(const std::string& display, const std::string& windowId);

// Asks the window to close the way a window manager does: a WM_PROTOCOLS
// client message carrying WM_DELETE_WINDOW. False when X refused.
bool SendDeleteWindow(const std::string& display, const std::string& windowId);

// Drags with the first pointer button from one point of the screen to
// another as a hand would: press, a few small steps past the toolkit's drag
// threshold, a glide in steps, a short rest over the target, release. False
// when xdotool failed.
bool PointerDrag(const std::string& display, int fromX, int fromY, int toX, int toY);

// Makes this process the reaper of orphaned descendants, so processes that
// outlive the program become visible as our children.
void BecomeSubreaper();

// Our children other than `except` that still exist after waiting up to
// `grace` for them to end (finished ones are reaped).
std::vector<pid_t> LeftoverChildren(pid_t except, std::chrono::milliseconds grace);

}  // namespace windowtest

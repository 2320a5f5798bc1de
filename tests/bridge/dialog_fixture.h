#pragma once
// A bridge with a window whose dialogs are a stand-in zenity on PATH: the
// stand-in records its arguments and answers with a given output and exit
// status, as the real program does.
#include <sys/stat.h>

#include <functional>
#include <thread>

#include "fixture.h"

namespace bridgetest {

// Runs dispatched work on a thread of its own, as a window's loop would.
class ThreadWindow : public bridge::Dispatcher {
public:
    void Dispatch(std::function<void()> work) override { std::thread(std::move(work)).detach(); }
};

class DialogFixture : public BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        bridge_->SetWindow(std::make_shared<ThreadWindow>());
    }
    // The next dialogs print `output` and end with `status`.
    void FakeZenity(const std::string& output, int status) {
        const std::string script = "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" + (bin_ / "args.txt") +
                                   "'\nprintf '%s' '" + output + "'\nexit " + std::to_string(status) + "\n";
        testsupport::WriteText(bin_ / "zenity", script);
        ::chmod((bin_ / "zenity").c_str(), 0755);
    }
    // The arguments of the last dialog, one a line.
    std::string Args() { return testsupport::ReadText(bin_ / "args.txt"); }

    testsupport::TempDir bin_;
    testsupport::ScopedEnv path_{"PATH", bin_.path().c_str()};
};

}  // namespace bridgetest

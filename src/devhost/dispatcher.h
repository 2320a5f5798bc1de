#pragma once
// A thread that stands in for the window's thread: dispatched work runs on
// it, one task at a time, in order.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "bridge/binding.h"

namespace devhost {

class ThreadDispatcher : public bridge::Dispatcher {
public:
    ThreadDispatcher();
    ~ThreadDispatcher() override;  // drops queued work without running it
    void Dispatch(std::function<void()> work) override;

private:
    void run();

    std::mutex mu_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace devhost

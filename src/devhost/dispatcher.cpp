#include "devhost/dispatcher.h"

namespace devhost {

ThreadDispatcher::ThreadDispatcher() : thread_([this] { run(); }) {}

ThreadDispatcher::~ThreadDispatcher() {
    {
        std::lock_guard lock(mu_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void ThreadDispatcher::Dispatch(std::function<void()> work) {
    {
        std::lock_guard lock(mu_);
        if (stopping_) return;
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void ThreadDispatcher::run() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mu_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        work();
    }
}

}  // namespace devhost

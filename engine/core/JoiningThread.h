#pragma once

#include <thread>
#include <utility>

namespace engine {

// A thread that is joined when it goes or is replaced, as std::jthread is (which Emscripten's libc++
// lacks). A thread that waits for work is told to stop by its owner before it goes.
class JoiningThread {
public:
    JoiningThread() = default;
    template <class Function>
    explicit JoiningThread(Function&& function) : thread_(std::forward<Function>(function)) {}
    JoiningThread(JoiningThread&&) noexcept = default;
    JoiningThread& operator=(JoiningThread&& other) noexcept {
        join();
        thread_ = std::move(other.thread_);
        return *this;
    }
    ~JoiningThread() { join(); }

    bool joinable() const { return thread_.joinable(); }
    void join() {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};

}  // namespace engine

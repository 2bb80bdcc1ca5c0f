#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Handlers subscribed to one kind of notification. A handler may unsubscribe itself or others, or
// subscribe new ones, while it is being called: removed handlers are not called again, and
// handlers added during a notification wait for the next one.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    Id subscribe(Handler handler) {
        slots_.push_back(std::make_shared<Slot>(Slot{nextId_, std::move(handler), true}));
        return nextId_++;
    }
    void unsubscribe(Id id) {
        std::erase_if(slots_, [id](const std::shared_ptr<Slot>& slot) {
            if (slot->id != id) return false;
            slot->live = false;
            return true;
        });
    }
    void clear() {
        for (auto& slot : slots_) slot->live = false;
        slots_.clear();
    }
    bool empty() const { return slots_.empty(); }

    void emit(Args... args) const {
        if (slots_.empty()) return;
        // The copy keeps a running handler alive even when it unsubscribes itself.
        const auto slots = slots_;
        for (const auto& slot : slots)
            if (slot->live) slot->handler(args...);
    }

private:
    struct Slot {
        Id id;
        Handler handler;
        bool live;
    };

    std::vector<std::shared_ptr<Slot>> slots_;
    Id nextId_ = 1;
};

}  // namespace engine

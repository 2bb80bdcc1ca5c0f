#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/render/Viewport.h"
#include "engine/store/StoreEvent.h"

namespace engine {
class RenderDevice;
class Runtime;
}  // namespace engine

namespace anvil {

// What the settings store has to tell the player, in Korean with the file concerned: shown one at
// a time over the game until a tap on it dismisses it. It draws in the overlay pass and hears
// touches first, in the overlay layer of the input chain.
class StoreNotices final : public engine::InputListener {
public:
    struct Notice {
        std::string title;
        std::string detail;
        std::string path;
    };

    // Events for the log only add nothing; saving (or backing up) again takes back the notice that
    // it was failing.
    void add(const engine::StoreEvent& event);
    const std::vector<Notice>& shown() const { return notices_; }

    // Draws over the runtime's frames and takes its touches from now on.
    void showIn(engine::Runtime& runtime);

    void draw(engine::RenderDevice& device, const engine::Viewport& viewport) const;
    // A tap at a device point: true when it fell on the notice and dismissed it.
    bool tap(engine::Vec2 devicePoint, const engine::Viewport& viewport);
    bool onTouch(const engine::TouchEvent& event) override;

private:
    engine::Rect panel(const engine::Viewport& viewport) const;
    void takeBack(engine::StoreEvent::Kind kind, const std::string& path);

    std::vector<Notice> notices_;
    std::vector<engine::StoreEvent::Kind> kinds_; // of each notice, for taking one back
    engine::Runtime* runtime_ = nullptr;
};

}  // namespace anvil

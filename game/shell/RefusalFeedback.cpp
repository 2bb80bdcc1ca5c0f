/*
 * Shakes and flashes the pressed button, keeping one Running entry per object with its resting
 * position and colour. show drops the ended entries, finds or makes the one for the pressed widget
 * and starts both tweens. The stored rest is what a restart and the end of the shake return to.
 */
#include "game/shell/RefusalFeedback.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEventSystem.h"

namespace game {

bool RefusalFeedback::Running::isRunning() const { return shake.isActive() || flash.isActive(); }

void RefusalFeedback::Running::restore() const {
    object->transform().setLocalPosition(rest);
    if (face) face->setColor(colour);
}

void RefusalFeedback::show() {
    engine::Selectable* widget = runtime_.service<engine::UiEventSystem>().acting();
    // Ended entries go first, so that a new refusal records the button's present place and colour.
    // Their object pointer may also dangle once life has expired.
    std::erase_if(running_, [](const Running& r) { return r.life.expired() || !r.isRunning(); });
    if (!widget) return;
    engine::GameObject& object = widget->gameObject();

    // A refusal while the last one still plays starts over from the resting look, not a shaken one.
    auto found = std::find_if(running_.begin(), running_.end(), [&](const Running& r) { return r.object == &object; });
    if (found == running_.end()) {
        engine::Image* face = widget->targetGraphic;
        running_.push_back({&object,
                            object.lifetime(),
                            face,
                            object.transform().localPosition(),
                            face ? face->color() : engine::Color::white(),
                            {},
                            {}});
        found = running_.end() - 1;
    } else {
        // Both tweens stop before the restore; otherwise they would go on writing over the resting
        // look.
        found->shake.kill();
        found->flash.kill();
        found->restore();
    }
    Running& r = *found;
    auto& tweens = runtime_.service<engine::TweenManager>();
    // The callback holds a copy, because entries in running_ can move or be erased before the
    // shake ends.
    const Running rest = r;
    r.shake = tweens.punchPosition(object, {kShakePixels, 0, 0}, kSeconds, 8, 0.6f).setUpdate(true).onComplete([rest] {
        rest.restore();
    });
    if (engine::Image* face = r.face) {
        face->setColor(kFlash);
        const engine::Color colour = r.colour;
        r.flash = tweens
                      .tweenColor(
                          object, [face] { return face->color(); }, [face](engine::Color c) { face->setColor(c); },
                          colour, kSeconds)
                      .setUpdate(true);
    }
}

}  // namespace game

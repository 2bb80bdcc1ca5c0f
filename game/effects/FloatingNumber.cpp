/*
 * Builds one motion for each child label, then lets OneShot record and replay them.
 */
#include "game/effects/FloatingNumber.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void FloatingNumber::awake() {
    motions.clear();
    for (size_t i = 0; i < gameObject().childCount(); ++i) {
        engine::GameObject& label = *gameObject().child(i);
        if (!label.getComponent<engine::Text>()) continue;
        Motion m;
        m.target = &label;
        m.rise = rise;
        m.riseTime = lifetime;
        m.scaleFrom = pop;
        m.scaleTime = popTime;
                m.fadeDelay = fadeDelay;
        // The fade ends with the lifetime: 1 - 0.35 leaves 0.65 seconds.
        m.fadeTime = lifetime - fadeDelay;
        motions.push_back(m);
    }
    // Comes last because it records one rest state per motion.
    OneShot::awake();
}

}  // namespace game

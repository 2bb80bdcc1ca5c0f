#include "game/battle/GaugeBerserkereScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCheck.h"
#include "engine/core/StateSchema.h"
#include "engine/ui/Image.h"

namespace game {

namespace {

void setActive(engine::GameObject* object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace

void GaugeBerserkereScript::checkScene(engine::SceneCheck& check) const {
    check.require(*this, "imgFill", imgFill);
    check.require(*this, "backFire", backFire);
    check.require(*this, "berserker", berserker);
}

void GaugeBerserkereScript::awake() {
    scene().registerInstance(*this);
    auto& ops = runtime().service<engine::Operations>();
    ops.add(*this, "GaugeBerserkereScript.IncreseBerserkerCount", [this] { IncreseBerserkerCount(); });
    ops.add(*this, "GaugeBerserkereScript.Init", [this] { Init(); });
    ops.add(*this, "GaugeBerserkereScript.StartCoStartBerserkerMode", [this] { StartCoStartBerserkerMode(); });
    // Tools read the flag among the run-time state; once this scene is gone it reads false.
    runtime().service<engine::StateSchema>().addField(
        "isBerserker", [this, life = gameObject().lifetime()]() -> engine::StateValue {
            return !life.expired() && isBerserker;
        });
}

void GaugeBerserkereScript::start() { Init(); }

void GaugeBerserkereScript::Init() {
    isBerserker = false;
    if (imgFill) imgFill->setFillAmount(0);
    iCurrentCount = 0;
    icurrentRemainSec = iBerserkerModeSec;
    setActive(backFire, false);
    setActive(berserker, false);
    UiRefreshBerserker();
}

void GaugeBerserkereScript::IncreseBerserkerCount() {
    if (isBerserker) return;
    ++iCurrentCount;
    UiRefreshBerserker();
    if (iCurrentCount >= berserkerTriggerCount) StartCoStartBerserkerMode();
}

void GaugeBerserkereScript::UiRefreshBerserker() {
    // A scene without a sensible denominator shows an empty gauge rather than a division by zero.
    if (imgFill && iBerserkerCount > 0)
        imgFill->setFillAmount(static_cast<float>(iCurrentCount) / static_cast<float>(iBerserkerCount));
}

void GaugeBerserkereScript::StartCoStartBerserkerMode() {
    if (coCoStartBerserkerMode) stopRoutine(coCoStartBerserkerMode);
    coCoStartBerserkerMode = startRoutine(CoStartBerserkerMode());
}

// Scaled time: the boss-defeat slow motion stretches the mode and a paused game stops it.
engine::Routine GaugeBerserkereScript::CoStartBerserkerMode() {
    isBerserker = true;
    setActive(backFire, true);
    setActive(berserker, true);
    UiRefreshBerserker();
    while (true) {
        co_await engine::waitSeconds(1);
        if (--icurrentRemainSec <= 0) break;
        UiRefreshBerserker();
    }
    Init();
}

}  // namespace game

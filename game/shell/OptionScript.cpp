/*
 * Applies a scene's settings as it awakes: logging and the target frame rate go to the Runtime,
 * and the version label, if set, shows the runtime's version.
 */
#include "game/shell/OptionScript.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCheck.h"
#include "engine/ui/Text.h"

namespace game {

void OptionScript::checkScene(engine::SceneCheck& check) const { check.require(*this, "txtVersion", txtVersion); }

void OptionScript::awake() {
    scene().registerInstance(*this);
    runtime().log().setEnabled(useLog);
    runtime().setTargetFrameRate(targetFrameRate);
    if (txtVersion) txtVersion->setText("Version " + runtime().version());
}

}  // namespace game

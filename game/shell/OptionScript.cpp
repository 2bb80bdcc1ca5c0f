#include "game/shell/OptionScript.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

namespace game {

void OptionScript::awake() {
    scene().registerInstance(*this);
    runtime().log().setEnabled(useLog);
    runtime().setTargetFrameRate(targetFrameRate);
    if (txtVersion) txtVersion->setText("Version " + runtime().version());
}

}  // namespace game

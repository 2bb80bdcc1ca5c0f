#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

// The animation of a raid damage number: prepared when the object is created, replayed each time
// its pool hands it out. Child 0 is the number; a critical number has its caption as child 1.
class DamageTween : public engine::Component {
public:
    void checkScene(engine::SceneCheck& check) const override;

    bool isCri = false;  // set in the template
    engine::Transform* childTransformDam = nullptr;
    engine::Color originColor = engine::Color::white();
    engine::Vec3 originScale{};
    engine::Vec3 originPos{};
    engine::Transform* childTransformDamCriText = nullptr;
    engine::Color originColorCri = engine::Color::white();
    engine::Vec3 originScaleCri{};
    engine::Vec3 originPosCri{};

protected:
    void awake() override;
    void onEnable() override;
};

}  // namespace game

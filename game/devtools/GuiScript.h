#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Operations.h"

namespace game {

// The developers' overlay over the main scene: read-outs of the player state and the managers, and
// cheat buttons on the forge page. Each button runs registered operations, so a script's `call`
// reaches the same cheats. Nothing is drawn in the title and loading scenes.
class GuiScript : public engine::Component {
public:
    struct CheatButton {
        engine::Rect rect;  // screen pixels from the top left
        std::string caption;
        std::vector<engine::OperationBinding> actions;
    };

    bool useGuiData = true;
    bool useGuiButton = true;
    std::string msg;  // shown in the read-outs; nothing writes it

    bool drawsReadouts() const;
    bool drawsButtons() const;
    // The read-out lines from the top, each its text and the live value.
    std::vector<std::string> readoutLines() const;
    static const std::vector<CheatButton>& cheatButtons();

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    bool inGameScene() const;
    void onGui();

    uint64_t panel_ = 0;
};

// Pool exercises for developers: each takes from or feeds the scene's object pools.
class PoolTest : public engine::Component {
protected:
    void update() override;
};

class TestSpawner : public engine::Component {
public:
    class ObjectPooler* objectPooler = nullptr;  // cached on the first frame

protected:
    void start() override;
    void fixedUpdate() override;
};

class TestEffect : public engine::Component {
protected:
    void start() override;
};

class CubeTest : public engine::Component {
protected:
    void onEnable() override;
};

}  // namespace game

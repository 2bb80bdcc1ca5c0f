/*
 * Builds a live game scene in memory for tests and drives it by hand. The constructor installs the
 * store, registers the scene builder, loads the scene and ticks one frame, so a test starts with
 * start-up already done. From there time passes through frames() and seconds(), and touches go in
 * through the input service with tap(). The public pointers are the test's way into the game:
 * build() fills them with components that belong to the scene's objects, so they must not be
 * deleted or used after the runtime is gone.
 */
#pragma once

// A small main scene for gameplay tests: the managers, the gesture component, a camera, the forge
// sword, the pools with simple templates (an object with a text child, flying medals, the medal
// sparkle), an in-memory store and a fixed seed.

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderable.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/Func.h"
#include "game/data/DataManager.h"
#include "game/data/StringDataScript.h"
#include "game/forge/CoinScript.h"
#include "game/forge/GetCoinEffectScript.h"
#include "game/forge/TouchManager.h"
#include "game/shell/NewPageController.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UiManagerScript.h"

namespace gametest {

// The text sits on a child and not on the pooled root, so whoever takes an object from the pool
// reaches the number through that child.
inline engine::Prefab numberTemplate() {
    return [](engine::GameObject& root) {
        engine::GameObject& label = root.scene().createObject("number", &root);
        label.addComponent<engine::RectTransform>(engine::Vec2{200, 60});
        label.addComponent<engine::Text>();
    };
}

// A 300×50 text under a parent, as the HUD's read-outs are.
inline engine::Text* label(engine::Scene& s, const std::string& name, engine::GameObject* parent) {
    engine::GameObject& o = s.createObject(name, parent);
    o.addComponent<engine::RectTransform>(engine::Vec2{300, 50});
    return &o.addComponent<engine::Text>();
}

struct GameTestScene {
    // Each scene starts from the same seed, so random draws made from it repeat from run to run.
    // Changing it can shift which hits turn out critical.
    engine::Runtime runtime{engine::RuntimeOptions{.seed = 7}};
    // These start as null and are filled by build(), which runs in the constructor body and
    // therefore after these initialisers.
    game::Func* func = nullptr;
    game::DataManager* data = nullptr;
    game::StringDataScript* tables = nullptr;
    game::UiManagerScript* ui = nullptr;
    game::NewPageController* pages = nullptr;
    game::SoundManager* sound = nullptr;
    game::TouchManager* touch = nullptr;

    // extra: more objects of a test, built in the same scene before it goes live.
    explicit GameTestScene(std::function<void(engine::Scene&, GameTestScene&)> extra = {}) {
        // The store has to be in place before the scene loads, because start-up code reads its
        // settings from it during the first frame.
        runtime.setStore(std::make_unique<engine::MemoryStore>());
        // The callback keeps its own copy of extra, since the constructor's parameter ends before
        // the runtime does. build() runs first so that extra finds the pointers set. The captured
        // this ties the runtime to this address: don't copy or move the fixture.
        runtime.addScene("Main", [this, extra](engine::Scene& s) { build(s); if (extra) extra(s, *this); });
        runtime.loadSceneNow("Main");
        frames(1);  // the first frame: every start-up step runs
    }

    // Passes real time in steps of a sixtieth of a second; the runtime's time scale decides how
    // much game time that makes.
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.tick(1.0 / 60);
    }
    // Rounds to the nearest whole frame: 1.05 s gives 63 frames and 0.35 s gives 21. Without the
    // added half, a product just under a whole number would lose a frame in the cast.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    // A quick touch without movement at a point of the screen (pixels, origin bottom left), then
    // the frame that delivers it.
    void tap(engine::Vec2 screenPoint) {
        auto& input = runtime.service<engine::Input>();
        // Both phases use touch id 1, so they belong to one finger, and no frame runs between
        // them.
        input.touch(1, engine::TouchPhase::Down, screenPoint);
        input.touch(1, engine::TouchPhase::Up, screenPoint);
        frames(1);
    }

private:
    engine::ObjectPool* pool(engine::Scene& s, const char* name, engine::Prefab prefab, int size = 4) {
        return &s.createObject(name).addComponent<engine::ObjectPool>(std::move(prefab), size);
    }

    // The managers come first because the later blocks write through func and ui, which are still
    // null until then.
    void build(engine::Scene& s) {
        engine::GameObject& camera = s.createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.transform().setLocalPosition({0, 0, -10});
        camera.addComponent<engine::Camera>();

        engine::GameObject& managers = s.createObject("Managers");
        tables = &managers.addComponent<game::StringDataScript>();
        data = &managers.addComponent<game::DataManager>();
        pages = &managers.addComponent<game::NewPageController>();
        sound = &managers.addComponent<game::SoundManager>();
        ui = &managers.addComponent<game::UiManagerScript>();
        func = &managers.addComponent<game::Func>();
        touch = &managers.addComponent<game::TouchManager>();
        touch->debug = true;  // taps act only with it on

        engine::GameObject& sword = s.createObject("mainSword");
        sword.addComponent<engine::SpriteRenderer>("sword origin/1", engine::Vec2{3, 3});
        func->mainSword = &sword;
        ui->imgWorldMainSwordImage = sword.getComponent<engine::SpriteRenderer>();
        // The boss stands 15 units to the left of the forge sword. A test that shoots at the boss
        // directly has to aim at this x.
        func->mainRaidMonster = &s.createObject("mainRaidMonster");
        func->mainRaidMonster->transform().setLocalPosition({-15, 0, 0});
        s.createObject("koon hammering pos").transform().setLocalPosition({1, 1, 0});
        s.createObject("creature hammering pos").transform().setLocalPosition({-1, 1, 0});

        func->poolMainSwordEffect = pool(s, "poolMainSwordEffect", {});
        func->poolMainSwordDamage = pool(s, "poolMainSwordDamage", numberTemplate());
        func->poolMainSwordDamageCri = pool(s, "poolMainSwordDamageCri", numberTemplate());
        func->lvUpPool = pool(s, "lvUpPool", {});
        func->idUpPool = pool(s, "idUpPool", {});
        func->poolMedalPlus = pool(s, "poolMedalPlus", numberTemplate());
        func->poolMedalMinus = pool(s, "poolMedalMinus", numberTemplate());
        func->poolCoinGetUi =
            pool(s, "poolCoinGetUi", [](engine::GameObject& o) { o.addComponent<game::GetCoinEffectScript>(); });
        func->poolCoin = pool(s, "poolCoin", [](engine::GameObject& o) {
            o.addComponent<engine::SpriteRenderer>("coin", engine::Vec2{0.4f, 0.4f});
            o.addComponent<game::CoinScript>();
        }, 8);

        engine::GameObject& canvas = s.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        // The middle of a 720×1280 area. Children are placed relative to it, so the medal picture
        // at (-250, 560) ends up at (110, 1200).
        canvas.transform().setLocalPosition({360, 640, 0});
        // The lambda has the same name as the free function, so the call needs its namespace; a
        // bare label would mean the lambda that is just being declared.
        auto label = [&](const char* name) { return gametest::label(s, name, &canvas); };
        ui->txtMedalAmount = label("txtMedalAmount");
        ui->txtGemAmount = label("txtGemAmount");
        ui->txtAutoSecTerm = label("txtAutoSecTerm");
        ui->txtSwordLvAndName = label("txtSwordLvAndName");
        ui->txtManualHammeringPower = label("txtManualHammeringPower");
        ui->txtAutoHammeringPower = label("txtAutoHammeringPower");
        ui->txtAttackDamage = label("txtAttackDamage");
        ui->txtHammeringStatus = label("txtHammeringStatus");
        engine::GameObject& medal = s.createObject("Image Left Medal Status ( Coin Pool Script )", &canvas);
        medal.transform().setLocalPosition({-250, 560, 0});
        // One picture serves as the medal read-out and as both display positions, so a test can't
        // tell medals from gems by where they fly to.
        func->topMedalUi = &medal;
        func->displayPos = &medal;
        func->displayPosGem = &medal;
    }
};

}  // namespace gametest

#pragma once

// The gameplay test scene with what the boss fight needs: the boss picture, one animated boss per
// stage, the victory popup with its labels, the raid labels, the raid pools with animated numbers,
// the potions and the berserker gauge. It starts on the raid page.

#include <limits>
#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/UiElement.h"
#include "game/battle/DamageTween.h"
#include "game/battle/GaugeBerserkereScript.h"
#include "game/battle/RaidPotionFunctionScript.h"
#include "tests/game/GameTestScene.h"

namespace battletest {

inline constexpr float kHitSeconds = 0.35f;

// A damage number as the scene makes them: child 0 the number, child 1 the critical caption.
inline engine::Prefab damageNumber(bool critical) {
    return [critical](engine::GameObject& root) {
        auto label = [&](const char* name) {
            engine::GameObject& o = root.scene().createObject(name, &root);
            o.transform().setLocalScale(engine::Vec3::one() * 0.01f);
            o.addComponent<engine::Text>("", 50, engine::Color::rgb(0xff4020));
        };
        label("number");
        if (critical) label("caption");
        root.addComponent<game::DamageTween>().isCri = critical;
    };
}

inline std::shared_ptr<engine::SkeletonData> bossSkeleton() {
    auto data = std::make_shared<engine::SkeletonData>("boss", "raid/boss_01");
    data->addClip({"idle", 1, true, {}, {}});
    data->addClip({"hit", kHitSeconds, false, {}, {}});
    return data;
}

// Filled while the scene is built, so constructed before it.
struct RaidParts {
    game::RaidPotionFunctionScript* potions = nullptr;
    game::GaugeBerserkereScript* gauge = nullptr;
    engine::UiElement* victory = nullptr;
};

struct BattleTestScene : RaidParts, gametest::GameTestScene {
    // before: store writes that the first frame must already see.
    explicit BattleTestScene(std::function<void(engine::SettingsStore&)> before = {})
        : GameTestScene([this, before](engine::Scene& s, GameTestScene& t) {
              if (before) before(s.runtime().store());
              build(s, t);
          }) {
        func->currentPage = game::Func::PAGE::RAID;
        func->currentCamMode = game::Func::CAMMODE::CAMBOSS;
        ui->PageLoadUiRefresh(game::refresh::RaidPage);
    }

    // The game's own defeat sequence time: 3 s of slow motion, then the stage advance.
    void finishDefeat() { seconds(3.1); }

    // No hit can be critical: the threshold lies below the roll's range.
    void noCriticals() { data->setUserSkillID_08Lv(-100); }

    engine::AnimationState& bossAnimation() {
        return ui->currentBossObject->getComponent<engine::SkeletonAnimation>()->state();
    }
    std::string bossClip() {
        engine::TrackEntry* entry = bossAnimation().current(0);
        return entry ? entry->name() : std::string("(none)");
    }

private:
    void build(engine::Scene& s, GameTestScene& t) {
        t.func->mainRaidMonster->addComponent<engine::SpriteRenderer>("raid/boss_01", engine::Vec2{4, 4});
        for (int stage = 1; stage <= 31; ++stage) {
            engine::GameObject& boss = s.createObject("boss " + std::to_string(stage), t.func->mainRaidMonster);
            boss.addComponent<engine::SkeletonAnimation>(bossSkeleton()).startingAnimation = "idle";
            boss.setActive(false);
            t.ui->listBossObjects.push_back(&boss);
        }

        engine::GameObject* canvas = s.find("Canvas");
        engine::GameObject& popup = s.createObject("Popup Victory Reward", canvas);
        popup.addComponent<engine::RectTransform>(engine::Vec2{500, 400});
        victory = &popup.addComponent<engine::UiElement>("Popup Victory Reward");
        t.func->pages.resize(8, nullptr);
        t.func->pages[7] = victory;
        t.func->txtPopupRewardMonsterClearMonsterName = gametest::label(s, "name", &popup);
        t.func->txtPopupRewardMonsterClearRewardMedal = gametest::label(s, "reward", &popup);
        popup.setActive(false);
        t.ui->txtMonsterName = gametest::label(s, "txtMonsterName", canvas);
        t.ui->txtMonsterStatus = gametest::label(s, "txtMonsterStatus", canvas);
        t.ui->txtBadgeAmount = gametest::label(s, "txtBadgeAmount", canvas);

        auto pool = [&](const char* name, engine::Prefab prefab) {
            return &s.createObject(name).addComponent<engine::ObjectPool>(std::move(prefab), 4);
        };
        t.func->poolRaidEffect = pool("poolRaidEffect", {});
        t.func->poolRaidDamage = pool("poolRaidDamage", damageNumber(false));
        t.func->poolRaidDamageCri = pool("poolRaidDamageCri", damageNumber(true));
        t.func->poolRaidAimDamage = pool("poolRaidAimDamage", damageNumber(false));
        t.func->poolRaidAimDamageCri = pool("poolRaidAimDamageCri", damageNumber(true));

        engine::GameObject& raid = s.createObject("Raid");
        potions = &raid.addComponent<game::RaidPotionFunctionScript>();
        gauge = &raid.addComponent<game::GaugeBerserkereScript>();
    }
};

// The text of the one number a pool shows.
inline std::string shownNumber(const engine::ObjectPool& pool) {
    for (engine::GameObject* o : pool.objects())
        if (o->activeSelf()) return o->child(0)->getComponent<engine::Text>()->text();
    return "(none)";
}

}  // namespace battletest

#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Button;
class SpriteRenderer;
}  // namespace engine

namespace game {

// What UiManagerScript::PageLoadUiRefresh rewrites. Codes 0 to 6 are the Func::PAGE values of the
// pages they refresh; scene bindings pass them as ints.
namespace refresh {
enum Code : int {
    ForgeHud = 0,  // sword, auto interval, buff, sword name, power lines, remaining bar, buff label
    SkillRows = 1,
    SwordBook = 2,
    SwordDetail = 3,
    Options = 5,
    RaidPage = 6,
    Balances = 10,    // the medal and gem counters
    PowerLines = 11,  // the manual and auto hammering power lines only
};
}  // namespace refresh

// The HUD refresher: rewrites the part of the HUD that a refresh code names, only when asked.
class UiManagerScript : public engine::Component {
public:
    // Forge HUD.
    engine::Text* txtMedalAmount = nullptr;
    engine::Text* txtGemAmount = nullptr;
    engine::Text* txtAutoSecTerm = nullptr;
    // Optional, with txtRemainAdsTime: a scene without the ad buff has no buff marker.
    engine::GameObject* fireAnim = nullptr;
    engine::Image* btnBuffBackImage = nullptr;
    std::string buffOn, buffOff;  // sprites
    engine::Image* imgBtnAutoHammering = nullptr;
    std::vector<std::string> listBtnAuto;  // sprite 0: auto on, sprite 1: off
    engine::Text* txtRemainAdsTime = nullptr;
    engine::Text* txtSwordLvAndName = nullptr;
    engine::Text* txtManualHammeringPower = nullptr;
    engine::Text* txtAutoHammeringPower = nullptr;
    engine::Text* txtAttackDamage = nullptr;
    engine::Text* txtHammeringStatus = nullptr;
    engine::Image* imgRemainHammeringFill = nullptr;
    engine::SpriteRenderer* imgWorldMainSwordImage = nullptr;
    // Pages.
    std::vector<engine::GameObject*> listSkillItem;
    std::vector<std::string> listSkillImage;  // icon sprite of each skill row
    std::vector<engine::GameObject*> listSwordItem;
    engine::Text* txtSwordDetailName = nullptr;
    engine::Image* imgSwordDetailImage = nullptr;
    engine::Text* txtSwordDetailDesc = nullptr;
    // Raid page.
    engine::GameObject* raidSwordsParent = nullptr;
    engine::Text* txtMonsterName = nullptr;
    engine::Text* txtMonsterStatus = nullptr;
    engine::Image* imgRemainMonsterHpFill = nullptr;
    std::vector<engine::GameObject*> listBossObjects;
    engine::GameObject* currentBossObject = nullptr;
    engine::Text* txtBadgeAmount = nullptr;
    engine::GameObject* badgeSet = nullptr;
    engine::GameObject* infinityIcon = nullptr;
    engine::GameObject* roadmap = nullptr;
    engine::GameObject* muyanBackPanal = nullptr;  // optional: a scene without spirit 2 has none
    // Optional: the reward buttons of the scenes that offer those rewards.
    engine::Button* btnRewardBuff = nullptr;
    engine::Button* btnReward500medal = nullptr;
    engine::Button* btnRewardBox = nullptr;
    engine::Button* btnRewardCandy = nullptr;

    void PageLoadUiRefresh(int page);
    void RemainTouchRefresh();
    void RemainMonsterHpRefresh();
    void RefreshBossMonsterObject();
    void InfinityStatusRefresh();
    void InfinityJustTotalDamRefresh();
    void BuffOnlyUiRefresh();
    engine::Routine coChangeMainSwordImage();
    void BugInit();
    void RefreshDisplayRemainDateTime();
    // The reward buttons follow their videos' readiness.
    void BtnBuffOnOff(bool isOn);
    void Btn500medalOnOff(bool isOn);
    void BtnBoxOnOff(bool isOn);
    void BtnCandyOnOff(bool isOn);
    engine::Routine CoCheckRewardBtnEnable();

    void checkScene(engine::SceneCheck& check) const override;

protected:
    void awake() override;
    void start() override;
};

}  // namespace game

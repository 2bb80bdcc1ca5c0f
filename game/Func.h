#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class ObjectPool;
class UiElement;
class Button;
class Text;
}  // namespace engine

namespace game {

class DataManager;
class StringDataScript;
class UiManagerScript;
class NewPageController;
class SoundManager;
namespace shop {
struct Product;
}

// The shake types of Func::CamShake, as a scene binding passes them.
namespace shake {
enum Type : int {
    Camera = 1,    // the main camera's position, briefly
    Boss = 2,      // the boss's position, briefly
    Sword = 3,     // the forge sword's scale
    ForgeHit = 4,  // the forge sword's scale, on every hit
    BossLong = 5,  // the boss's position for a second
};
}  // namespace shake

// The central gameplay component. Its members are defined in the folder of the feature they belong
// to: forge/ (hammering, medals, gems, skills), shell/ (pages, options, popups), battle/ (the boss
// fight and the camera), companions/ (the snowman and the companions' flags), events/ (the candy
// combo's medals, the reward popups).
class Func : public engine::Component {
public:
    enum class PAGE {
        REINFORCE = 0,
        PASSIVESKILL = 1,
        SWORDBOOK = 2,
        SWORDBOOKDETAIL = 3,
        SHOP = 4,
        OPTION = 5,
        RAID = 6,
        POPUPSUCCESS = 7,
        POPUPREWARDADS = 8,
        POPUPBOOKDETAIL = 9,
        POPUPREWARDSUCCESS = 10,
        TUTORIAL = 11,
    };
    enum class CAMMODE { CAMSWORD = 0, CAMBOSS = 1, CAMMOVING = 2 };
    static const char* nameOf(PAGE page);
    static const char* nameOf(CAMMODE mode);

    // One hit: the hammering or damage amount and whether it was critical.
    struct ValueAndIsCri {
        uint64_t value = 0;
        bool isCri = false;
        ValueAndIsCri(uint64_t value_, bool isCri_) : value(value_), isCri(isCri_) {}
    };

    // Run-time state.
    PAGE currentPage = PAGE::REINFORCE;
    CAMMODE currentCamMode = CAMMODE::CAMSWORD;
    bool isBossDead = false;
    ValueAndIsCri hammeringPowerAndIsCri{0, false};
    bool canISkillUp = true;
    int bookDetailTossIndex = 0;  // the sword-book entry the detail popup shows
    engine::RoutineHandle coToss;
    // The boss fight.
    static constexpr uint64_t value1000kyung = 10'000'000'000'000'000'000ull;
    bool isHit = false;
    bool lockIncreaseBadge = false;
    engine::Text* txtPopupRewardMonsterClearMonsterName = nullptr;
    engine::Text* txtPopupRewardMonsterClearRewardMedal = nullptr;

    // Scene references: the forge.
    engine::GameObject* mainSword = nullptr;
    engine::Vec3 swordOriginScale = engine::Vec3::one();
    engine::GameObject* mainRaidMonster = nullptr;
    engine::Vec3 bossOriginPosition{};
    engine::Vec3 camOriginPos{};
    engine::ObjectPool* poolMainSwordEffect = nullptr;
    engine::ObjectPool* poolMainSwordDamage = nullptr;
    engine::ObjectPool* poolMainSwordDamageCri = nullptr;
    engine::ObjectPool* lvUpPool = nullptr;
    engine::ObjectPool* idUpPool = nullptr;
    // Medals and gems.
    engine::GameObject* topMedalUi = nullptr;
    engine::GameObject* displayPos = nullptr;
    engine::GameObject* displayPosGem = nullptr;
    engine::ObjectPool* poolMedalPlus = nullptr;
    engine::ObjectPool* poolMedalMinus = nullptr;
    engine::ObjectPool* poolCoinGetUi = nullptr;
    engine::ObjectPool* poolCoin = nullptr;
    // The snowman, shown once bought; its coins appear around it.
    engine::GameObject* snowman = nullptr;
    engine::ObjectPool* poolCoinDump = nullptr;  // display-only medals of the candy combo
    // Raid hits.
    engine::ObjectPool* poolRaidEffect = nullptr;
    engine::ObjectPool* poolRaidDamage = nullptr;
    engine::ObjectPool* poolRaidDamageCri = nullptr;
    engine::ObjectPool* poolRaidAimDamage = nullptr;
    engine::ObjectPool* poolRaidAimDamageCri = nullptr;
    // Pages by page number; entries the game does not use stay null, as may the popups of features
    // a scene leaves out (the roadmap, the brazier).
    std::vector<engine::UiElement*> pages;
    // Spirit 3's arrows and the coins the bats drop.
    engine::Prefab arrow;
    engine::GameObject* shotPoint = nullptr;
    engine::GameObject* arrowParent = nullptr;
    engine::ObjectPool* poolCoinBat = nullptr;
    // Option buttons in pairs: music on/off, effect sounds on/off, keep-screen-on on/off.
    std::vector<engine::Button*> listOptBtns;
    // Rewarded videos: the success poll and whether a watched video's success popup is due.
    engine::RoutineHandle coCoCheckAdsFinish;
    bool canIHandleUi = false;
    // The shop's purchase success popup: the phrase naming what was bought.
    engine::Text* txtAmount = nullptr;

    // Forge hammering.
    ValueAndIsCri Hammering(bool isAuto);
    ValueAndIsCri KoonHammering();
    ValueAndIsCri CreatureHammering();
    uint64_t CalcHammering(uint64_t input, bool isAuto);
    bool CalcHammeringCritical(bool isAuto);
    void IsGetMedal(bool isAuto);
    void SwordLevelUp();
    uint64_t CalcCurrentTotalTouchCount();
    // The attack of the stored sword at its stored level: what a level-up stores as __attackDamage.
    uint64_t CalcCurrentAttackDamage();
    engine::Routine CoAutoHammering();
    void AutoHammeringToggle();
    void GenEffectAndDamageInMainSword_Vector2(engine::Vec2 screenPosition, ValueAndIsCri r);
    void GenEffectAndDamageInMainSword_Koon(engine::Vec3 worldPosition, ValueAndIsCri r);
    void GenEffectAndDamageInMainSword_Creature(engine::Vec3 worldPosition, ValueAndIsCri r);

    // Medals and gems: the only way the balances change; a negative amount spends.
    void GetMedal(int32_t amount);
    void GetMedal(uint64_t amount);
    void GetGem(int32_t amount);
    void GetGem(uint64_t amount);
    void DisplayChangeMedalAmount(int32_t amount);
    void DisplayChangeGemAmount(int32_t amount);
    void CoinGetEffect();
    void MedalCreatAndMoveToUi();
    void SnowmanRefresh();
    void SnowmanMedalCreatAndMoveToUi();
    void CoinBatCreatAndMoveToUiForCandyCombo();

    // Skills.
    void ClickSkillUpButton(int skillId);
    bool EnoughMedalCheck(int skillId);
    void SkillUp(int skillId);
    engine::Routine CoSkillUp(int skillId);

    // The boss fight.
    ValueAndIsCri AttackMonster(bool isAi, int swordId);
    ValueAndIsCri AttackMonsterCreature(bool isAi, int swordId);
    std::optional<ValueAndIsCri> AttackMonster_ForUiRefresh(bool isAi, int swordId);
    bool CalcMonsterAttackCritical();
    void HitBoss();
    void IncreaseBadge(uint64_t value);
    void DelayLockRealese();
    void CheckInfinityMode();
    uint64_t CalcCurrentTotalMonsterHp();
    void DelayPopupShow();
    engine::Routine CoDelayPopupShow();
    void RewardMonsterClearpopupOnOff(bool onOff);
    void GenEffectAndDamageUserInRaidVector2(engine::Vec2 position, ValueAndIsCri valueAndIsCri);
    void GenEffectAndDamageAiInRaid_Vector3(engine::Vec3 position, ValueAndIsCri valueAndIsCri);
    void GenEffectAndDamageAiInRaid_Vector3_Aim(engine::Vec3 position, ValueAndIsCri valueAndIsCri);
    void GenEffectAndDamageCreatureInRaid_Vector3(engine::Vec3 position, ValueAndIsCri valueAndIsCri);

    // Popups.
    void BookDetailTossIndex(int itemIndex);
    void BookDetailPopupOnOff(bool on);
    void RoadMapPopupOnOff(bool on);
    void BrazierPopupOnOff(bool on);
    void KoonPopupOnOff(bool on);
    void RewardAdsAskPopupOnOff(int typeNumber);
    void BookDetailClose();
    // The popup that follows a watched video or a hidden code, by its type.
    void RewardAdsSuccessPopupOnOff(int typeNumber);

    // Rewarded videos.
    void RequestRewardAdBuff();
    void RequestRewardAdMedal();
    void RequestRewardAdMedalSupriseBox();
    void RequestRewardAdCandy();
    void StartCoCheckAdsFinish(int popupType);
    engine::Routine coCheckAdsFinish(int pupupType);
    void ClickConfirmRewardAdsSee(int n);
    void ClickConfirmRewardAdsSeeMedal_500();
    void ClickConfirmRewardAdsSeeMedal_5000();
    void ClickConfirmRewardAdsSeeBuff_10();

    // The gem shop.
    void BuyMedal_10000();
    void BuyMedal_55000();
    void BuyMedal_125000();
    void BuyMedal_270000();
    void BuySprit1();
    void BuySprit2();
    void BuySprit3();
    void BuyNoAd();
    void BuyPackA();
    void BuyPackS();
    void BuyPackZ();
    void BuySnowman();
    void BuySuccessPopupOnOff(int typeNumber);
    void ClickConfirmPurchaseSuccess();
    void ShopCanBuyListRefresh();

    // Pages.
    void ChangePage(PAGE page);
    void ChangePage(int pageNumber);

    // Options.
    void OptionRefresh();
    void OptionBgmOnOff(bool isOn);
    void OptionEffectSoundOnOff(bool isOn);
    void OptionKeepScreen(bool isOn);

    // Camera.
    void CamMove(CAMMODE camMode);
    // The mode that matches where the camera is: moving while it slides, else its page's side.
    CAMMODE cameraRestMode();
    void CamShake(int type);

    // Companions and events.
    void SpiritRefresh();
    void ShootArrowMoveToUi();
    void CoinBatCreatAndMoveToUi();

    // Flags of the companions that the hammering formula reads.
    bool isBrazierWorking() const;
    bool isSpirit2Action() const;
    int currentCreatureIndex() const;

    void checkScene(engine::SceneCheck& check) const override;

protected:
    void awake() override;
    void start() override;

private:
    DataManager& data() const;
    StringDataScript& tables() const;
    UiManagerScript& ui() const;
    SoundManager& sound() const;
    void registerOperations();
    void registerAdOperations();
    void registerShopOperations();
    void buyMedals(const shop::Product& product);
    void buyOnce(bool owned, const shop::Product& product, int ownedCode, const std::function<void()>& grant);
    void buyPack(bool owned, const shop::Product& pack, const std::function<void()>& setOwned);
    void checkBossAnimations(engine::SceneCheck& check) const;
};

}  // namespace game

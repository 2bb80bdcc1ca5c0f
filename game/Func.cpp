/*
 * Ties Func to the engine and to the main scene. awake() registers the instance, the operations
 * that can be called by name and the state fields that tools read; start() records resting poses,
 * runs the first refreshes and starts the automatic hammering routine. checkScene() reports
 * references that the scene leaves unset. The managers are not cached: data(), tables(), ui() and
 * sound() look them up in the scene on each call.
 */
#include "game/Func.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCheck.h"
#include "engine/core/StateSchema.h"
#include "game/data/DataManager.h"
#include "game/data/StringDataScript.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UiManagerScript.h"

namespace game {

namespace {

// The managers Func works with are part of every main scene; a scene without one is built wrong.
template <class T>
T& manager(const engine::Scene& scene, const char* name) {
    // Callers get a reference they can use without a null test; a missing manager ends in an
    // exception that names it.
    if (T* found = scene.instance<T>()) return *found;
    throw std::logic_error(std::string("the scene has no ") + name + " for Func");
}

// Checks the number before the cast, so that an operation called with, say, -1 fails with a
// message instead of carrying a value that matches no mode. CAMMOVING serves as the upper bound: a
// mode numbered after it is refused until the bound is moved.
Func::CAMMODE camModeOf(int mode) {
    if (mode < 0 || mode > static_cast<int>(Func::CAMMODE::CAMMOVING))
        throw engine::OperationError("Func.CamMove: no camera mode " + std::to_string(mode));
    return static_cast<Func::CAMMODE>(mode);
}

}  // namespace

// These texts are what the currentPage field reports and what checkScene() prints for a missing
// page, so changing one changes both outputs.
const char* Func::nameOf(PAGE page) {
    switch (page) {
        case PAGE::REINFORCE: return "REINFORCE";
        case PAGE::PASSIVESKILL: return "PASSIVESKILL";
        case PAGE::SWORDBOOK: return "SWORDBOOK";
        case PAGE::SWORDBOOKDETAIL: return "SWORDBOOKDETAIL";
        case PAGE::SHOP: return "SHOP";
        case PAGE::OPTION: return "OPTION";
        case PAGE::RAID: return "RAID";
        case PAGE::POPUPSUCCESS: return "POPUPSUCCESS";
        case PAGE::POPUPREWARDADS: return "POPUPREWARDADS";
        case PAGE::POPUPBOOKDETAIL: return "POPUPBOOKDETAIL";
        case PAGE::POPUPREWARDSUCCESS: return "POPUPREWARDSUCCESS";
        case PAGE::TUTORIAL: return "TUTORIAL";
    }
    // Reached by a value that matches no case, such as one cast from a plain int. The switch has
    // no default, which lets a compiler warn about an enumerator that was left out.
    return "?";
}

// Gives the text of the currentCamMode field; as with pages, a value that matches no case reads
// "?" rather than failing.
const char* Func::nameOf(CAMMODE mode) {
    switch (mode) {
        case CAMMODE::CAMSWORD: return "CAMSWORD";
        case CAMMODE::CAMBOSS: return "CAMBOSS";
        case CAMMODE::CAMMOVING: return "CAMMOVING";
    }
    return "?";
}

void Func::awake() {
    // Makes this object available through the scene's instance lookup, the way manager() finds the
    // other managers.
    scene().registerInstance(*this);
    registerOperations();

    // Tools read the run-time state through these; after this scene is gone they read nothing.
    auto& schema = runtime().service<engine::StateSchema>();
    // Wraps a reader in a test of this object's lifetime. The readers hold a plain this pointer
    // and can be called after the object is gone, so the test has to come before read(). The inner
    // lambda copies life and read because the schema keeps it after awake() has returned. An
    // expired field reads as an empty string, even one that is otherwise a flag.
    auto field = [&, life = gameObject().lifetime()](const char* name, auto read) {
        schema.addField(name, [life, read]() -> engine::StateValue {
            if (life.expired()) return std::string();
            return read();
        });
    };
    field("currentPage", [this] { return std::string(nameOf(currentPage)); });
    field("currentCamMode", [this] { return std::string(nameOf(currentCamMode)); });
    field("isBossDead", [this] { return isBossDead; });
    // The flags the hammering and raid formulas read, through the same accessors they use.
    field("isRemainAdsBuffTime", [this] { return data().isRemainAdsBuffTime; });
    field("isBrazierWorking", [this] { return isBrazierWorking(); });
    field("isSpirit2Action", [this] { return isSpirit2Action(); });
}

void Func::start() {
    // The scale and position are taken before the hammering routine starts, so they are the values
    // the objects have at that point. An unset reference is skipped and its origin keeps the value
    // it had.
    if (mainSword) swordOriginScale = mainSword->transform().localScale();
    if (mainRaidMonster) bossOriginPosition = mainRaidMonster->transform().localPosition();
    // Unlike the two origins above, this one is a fixed point and not read from an object, so
    // moving the camera in the scene does not change it.
    camOriginPos = {-15, 0, -10};
    CheckInfinityMode();
    OptionRefresh();
    startRoutine(CoAutoHammering());
    SnowmanRefresh();
}

void Func::checkScene(engine::SceneCheck& check) const {
    check.require(*this, "txtPopupRewardMonsterClearMonsterName", txtPopupRewardMonsterClearMonsterName);
    check.require(*this, "txtPopupRewardMonsterClearRewardMedal", txtPopupRewardMonsterClearRewardMedal);
    check.require(*this, "mainSword", mainSword);
    check.require(*this, "mainRaidMonster", mainRaidMonster);
    check.require(*this, "poolMainSwordEffect", poolMainSwordEffect);
    check.require(*this, "poolMainSwordDamage", poolMainSwordDamage);
    check.require(*this, "poolMainSwordDamageCri", poolMainSwordDamageCri);
    check.require(*this, "lvUpPool", lvUpPool);
    check.require(*this, "idUpPool", idUpPool);
    check.require(*this, "topMedalUi", topMedalUi);
    check.require(*this, "displayPos", displayPos);
    check.require(*this, "displayPosGem", displayPosGem);
    check.require(*this, "poolMedalPlus", poolMedalPlus);
    check.require(*this, "poolMedalMinus", poolMedalMinus);
    check.require(*this, "poolCoinGetUi", poolCoinGetUi);
    check.require(*this, "poolCoin", poolCoin);
    check.require(*this, "poolRaidEffect", poolRaidEffect);
    check.require(*this, "poolRaidDamage", poolRaidDamage);
    check.require(*this, "poolRaidDamageCri", poolRaidDamageCri);
    check.require(*this, "poolRaidAimDamage", poolRaidAimDamage);
    check.require(*this, "poolRaidAimDamageCri", poolRaidAimDamageCri);
    if (!arrow) check.fail(*this, "arrow is not set");
    check.require(*this, "shotPoint", shotPoint);
    check.require(*this, "arrowParent", arrowParent);
    check.require(*this, "poolCoinBat", poolCoinBat);
    // Only these seven pages are required. The other PAGE values, such as TUTORIAL, are not looked
    // at here, so an empty slot for one of them goes unreported.
    for (PAGE page : {PAGE::REINFORCE, PAGE::PASSIVESKILL, PAGE::SWORDBOOK, PAGE::SHOP, PAGE::OPTION, PAGE::RAID,
                      PAGE::POPUPSUCCESS}) {
        const auto number = static_cast<size_t>(page);
        // pages is indexed by the enumerator's number, so its order must follow PAGE. When the
        // list is too short the check gets nullptr instead of an element past the end, and the
        // message still names the page: in a list of three entries, number 3 is already missing.
        check.require(*this, std::string("pages[") + nameOf(page) + "]", number < pages.size() ? pages[number] : nullptr);
    }
    // Three options with an off and an on button each make six. The size is tested apart from the
    // entries because a check of each entry cannot notice one that is absent from the list.
    if (listOptBtns.size() != 6) check.fail(*this, "listOptBtns needs the off and on buttons of the three options");
    check.requireEach(*this, "listOptBtns", listOptBtns);
    checkBossAnimations(check);
}

DataManager& Func::data() const { return manager<DataManager>(scene(), "DataManager"); }

// fill() is called on each access and not just the first, so it has to stay cheap and harmless to
// repeat.
StringDataScript& Func::tables() const {
    StringDataScript& tables = manager<StringDataScript>(scene(), "StringDataScript");
    tables.fill();  // first frames run in no fixed order: whoever reads first fills
    return tables;
}

UiManagerScript& Func::ui() const { return manager<UiManagerScript>(scene(), "UiManagerScript"); }

SoundManager& Func::sound() const { return manager<SoundManager>(scene(), "SoundManager"); }

// Publishes Func's methods under text names. The names are what callers depend on: a C++ method
// can be renamed freely, but changing a string breaks whatever calls the operation by it. The
// template arguments give the parameter types in order, so <bool, int> expects the flag first and
// the number second. The lambdas capture this, and the object is passed along as the operation's
// owner.
void Func::registerOperations() {
    auto& ops = runtime().service<engine::Operations>();
    ops.add<bool>(*this, "Func.Hammering", [this](bool isAuto) { Hammering(isAuto); });
    ops.add(*this, "Func.SwordLevelUp", [this] { SwordLevelUp(); });
    ops.add(*this, "Func.AutoHammeringToggle", [this] { AutoHammeringToggle(); });
    ops.add<int>(*this, "Func.GetMedal", [this](int amount) { GetMedal(int32_t{amount}); });
    ops.add<int>(*this, "Func.GetGem", [this](int amount) { GetGem(int32_t{amount}); });
    ops.add(*this, "Func.MedalCreatAndMoveToUi", [this] { MedalCreatAndMoveToUi(); });
    ops.add(*this, "Func.SnowmanRefresh", [this] { SnowmanRefresh(); });
    ops.add(*this, "Func.SnowmanMedalCreatAndMoveToUi", [this] { SnowmanMedalCreatAndMoveToUi(); });
    ops.add<int>(*this, "Func.ChangePage", [this](int page) { ChangePage(page); });
    ops.add(*this, "Func.OptionRefresh", [this] { OptionRefresh(); });
    ops.add<bool>(*this, "Func.OptionBgmOnOff", [this](bool isOn) { OptionBgmOnOff(isOn); });
    ops.add<bool>(*this, "Func.OptionEffectSoundOnOff", [this](bool isOn) { OptionEffectSoundOnOff(isOn); });
    ops.add<bool>(*this, "Func.OptionKeepScreen", [this](bool isOn) { OptionKeepScreen(isOn); });
    // camModeOf() runs before CamMove(), so a number out of range throws and the camera mode is
    // left alone.
    ops.add<int>(*this, "Func.CamMove", [this](int mode) { CamMove(camModeOf(mode)); });
    ops.add<int>(*this, "Func.CamShake", [this](int type) { CamShake(type); });
    ops.add<int>(*this, "Func.ClickSkillUpButton", [this](int skillId) { ClickSkillUpButton(skillId); });
    ops.add<int>(*this, "Func.BookDetailTossIndex", [this](int index) { BookDetailTossIndex(index); });
    ops.add<bool>(*this, "Func.BookDetailPopupOnOff", [this](bool on) { BookDetailPopupOnOff(on); });
    ops.add<bool>(*this, "Func.RoadMapPopupOnOff", [this](bool on) { RoadMapPopupOnOff(on); });
    ops.add<bool>(*this, "Func.BrazierPopupOnOff", [this](bool on) { BrazierPopupOnOff(on); });
    ops.add<bool>(*this, "Func.KoonPopupOnOff", [this](bool on) { KoonPopupOnOff(on); });
    ops.add<int>(*this, "Func.RewardAdsAskPopupOnOff", [this](int type) { RewardAdsAskPopupOnOff(type); });
    ops.add(*this, "Func.SpiritRefresh", [this] { SpiritRefresh(); });
    ops.add(*this, "Func.ShootArrowMoveToUi", [this] { ShootArrowMoveToUi(); });
    ops.add(*this, "Func.CoinBatCreatAndMoveToUi", [this] { CoinBatCreatAndMoveToUi(); });
    ops.add(*this, "Func.BookDetailClose", [this] { BookDetailClose(); });
    ops.add<bool, int>(*this, "Func.AttackMonster", [this](bool isAi, int swordId) { AttackMonster(isAi, swordId); });
    ops.add<bool, int>(*this, "Func.AttackMonsterCreature",
                       [this](bool isAi, int swordId) { AttackMonsterCreature(isAi, swordId); });
    ops.add(*this, "Func.HitBoss", [this] { HitBoss(); });
    ops.add(*this, "Func.CheckInfinityMode", [this] { CheckInfinityMode(); });
    ops.add(*this, "Func.DelayPopupShow", [this] { DelayPopupShow(); });
    ops.add<bool>(*this, "Func.RewardMonsterClearpopupOnOff", [this](bool onOff) { RewardMonsterClearpopupOnOff(onOff); });
    ops.add(*this, "Func.CoinBatCreatAndMoveToUiForCandyCombo", [this] { CoinBatCreatAndMoveToUiForCandyCombo(); });
    ops.add<int>(*this, "Func.RewardAdsSuccessPopupOnOff", [this](int type) { RewardAdsSuccessPopupOnOff(type); });
    // The ad and shop operations are added by methods of their own, so a name that is not in the
    // list above may be registered there.
    registerAdOperations();
    registerShopOperations();
}

}  // namespace game

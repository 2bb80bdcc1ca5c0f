/*
 * Raises the dragon from egg to top level and keeps its panel in step with the stored data. The
 * level, the medals fed and the hatch time live in DataManager; the hatch countdown, feeding and
 * evolving change them there, and CreatureUiRefresh redraws the panel from them. Hatching, an
 * ordinary full level and a bought evolution all meet in levelUp. A second after start the stored
 * level is read, and an egg begins its countdown.
 */
#include "game/companions/CreatureManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/CharConv.h"
#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCheck.h"
#include "engine/pool/ObjectPool.h"
#include "engine/ui/Image.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Func.h"
#include "game/companions/Creature.h"
#include "game/data/DataManager.h"
#include "game/data/StringDataScript.h"
#include "game/shell/SoundManager.h"

namespace game {

namespace {

// A float in its shortest decimal form, as the panel texts print the creature's power.
std::string shortest(float value) {
    // The text ends at result.ptr, so the string is built from that range and needs no terminating
    // null.
    char buffer[32];
    const auto result = engine::toChars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// "부화까지 MM:SS": the minutes within the hour and the seconds; a whole hour reads 00:00.
std::string hatchLabel(int remainSec) {
    // A negative time counts as 0. For 3725 seconds, 3725 / 60 is 62, which leaves 2 within the
    // hour, and 3725 % 60 is 5, so the label ends in 02:05.
    const int seconds = std::max(remainSec, 0);
    return "부화까지 " + engine::formatNumber(seconds / 60 % 60, "00") + ":" + engine::formatNumber(seconds % 60, "00");
}

void setText(engine::Text* label, std::string text) {
    if (label) label->setText(std::move(text));
}

void setInteractable(engine::Selectable* control, bool on) {
    if (control) control->setInteractable(on);
}

void setActive(engine::GameObject* object, bool on) {
    if (object) object->setActive(on);
}

// The panel's effects play where their pool stands, and only while the panel shows: one taken with
// the panel closed would miss its own start and stand over the panel, unplayed, when it next opens.
void playEffect(engine::ObjectPool* pool) {
    if (pool && pool->gameObject().activeInHierarchy()) pool->next(pool->transform().position());
}

}  // namespace

// The price is also the test for whether a level evolves: refreshControls and ClickBtnFeed take
// any nonzero result as yes, so an evolution priced at 0 would count as none.
uint64_t CreatureManager::evolutionPrice(int level) {
    for (const CreatureEvolution& evolution : kCreatureEvolutions)
        if (evolution.level == level) return evolution.gems;
    return 0;
}

// The comparison is strict, so a level that evolves still has its old form until the evolution is
// bought. If evolutions stood at levels 10 and 20, level 10 would give form 0, level 11 form 1 and
// level 21 form 2.
int CreatureManager::formOf(int level) {
    return static_cast<int>(std::count_if(kCreatureEvolutions.begin(), kCreatureEvolutions.end(),
                                          [level](const CreatureEvolution& e) { return e.level < level; }));
}

void CreatureManager::awake() {
    scene().registerInstance(*this);
    auto& ops = runtime().service<engine::Operations>();
    ops.add(*this, "CreatureManager.StartCoCoHatch", [this] { StartCoCoHatch(); });
    ops.add(*this, "CreatureManager.CreatureUiRefresh", [this] { CreatureUiRefresh(); });
    ops.add(*this, "CreatureManager.PriceSlideOnChanged", [this] { PriceSlideOnChanged(); });
    ops.add(*this, "CreatureManager.ClickBtnFeed", [this] { ClickBtnFeed(); });
    ops.add(*this, "CreatureManager.ClickBtnUpgrade", [this] { ClickBtnUpgrade(); });
}

void CreatureManager::checkScene(engine::SceneCheck& check) const {
    check.require(*this, "txtLvAndName", txtLvAndName);
    check.require(*this, "txtDesc1", txtDesc1);
    check.require(*this, "txtDesc2", txtDesc2);
    check.require(*this, "txtFeedDynamicPrice", txtFeedDynamicPrice);
    check.require(*this, "txtHatchingRemainSec", txtHatchingRemainSec);
    check.require(*this, "txtHatchingRemainSecBtn", txtHatchingRemainSecBtn);
    check.require(*this, "btnUpgrade", btnUpgrade);
    check.require(*this, "btnFeed", btnFeed);
    check.require(*this, "sldFeedPrice", sldFeedPrice);
    check.require(*this, "imgExpFill", imgExpFill);
    check.require(*this, "txtExp", txtExp);
    check.require(*this, "objGemPrice", objGemPrice);
    check.require(*this, "txtGemDynamicPrice", txtGemDynamicPrice);
    check.require(*this, "Creature", Creature);
    check.require(*this, "creatureIdUpPool", creatureIdUpPool);
    check.require(*this, "creatureFeedSuccessPool", creatureFeedSuccessPool);
    check.require(*this, "creatureEvolutionPool", creatureEvolutionPool);
    check.requireEach(*this, "listCreature", listCreature);
    // CurrentCreature addresses indexes 0 to 6 by position: the egg, then two runs of three forms.
    if (listCreature.size() != 7) check.fail(*this, "listCreature needs 7 objects, has " + std::to_string(listCreature.size()));
}

void CreatureManager::start() { startRoutine(coStartUp()); }

engine::Routine CreatureManager::coStartUp() {
    co_await engine::waitSeconds(1);
    // Until this line runs currentCreatureIndex is 0, the egg's row, whatever level is stored.
    currentCreatureIndex = data().currentCreatureLv();
    if (currentCreatureIndex == 0) StartCoCoHatch();
    CreatureUiRefresh();
}

DataManager& CreatureManager::data() const { return *scene().instance<DataManager>(); }

// Fills the tables before reading them and clamps the level to the existing rows, so a level past
// the end gets the last row. The result refers into the table and is not a copy.
const CreatureStringData& CreatureManager::row(int level) const {
    StringDataScript& tables = *scene().instance<StringDataScript>();
    tables.fill();
    const auto& rows = tables.listCreatureStringData;
    return rows[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(rows.size()) - 1))];
}

// A countdown already running is stopped first; two at once would take two seconds off for each
// one that passes.
void CreatureManager::StartCoCoHatch() {
    if (coCoHatch) stopRoutine(coCoHatch);
    coCoHatch = startRoutine(CoHatch());
}

engine::Routine CreatureManager::CoHatch() {
    DataManager& dm = data();
    while (true) {
        co_await engine::waitSeconds(1);
        // The remaining time is stored on every tick, so a restarted countdown goes on from the
        // last stored second. With 1 left, the next tick stores 0 and hatches the egg.
        dm.setCreatureHatchingRemainSec(dm.creatureHatchingRemainSec() - 1);
        CreatureUiRefresh();
        if (dm.creatureHatchingRemainSec() <= 0) {
            levelUp(creatureIdUpPool);
            // The finished routine's handle is dropped, so a later StartCoCoHatch finds nothing to
            // stop.
            coCoHatch = {};
            co_return;
        }
    }
}

// The level is stored first and the fed medals go back to 0 before the refresh, which reads both
// from the data. At the top level the number stays where it is.
void CreatureManager::levelUp(engine::ObjectPool* effect) {
    DataManager& dm = data();
    dm.setCurrentCreatureLv(std::min(dm.currentCreatureLv() + 1, kCreatureTopLevel));
    currentCreatureIndex = dm.currentCreatureLv();
    dm.setCurrentLvGetMedalInRequireAmount(0);
    playEffect(effect);
    if (sldFeedPrice) sldFeedPrice->setValue(0);
    CreatureUiRefresh();
}

void CreatureManager::CreatureUiRefresh() {
    const DataManager& dm = data();
    const int level = dm.currentCreatureLv();
    const uint64_t required = row(level).requireMedal;
    const uint64_t fed = dm.currentLvGetMedalInRequireAmount();
    // The slider's range is what the level still needs: with 100 required and 30 fed it ends at
    // 70. The inner min keeps the unsigned subtraction from wrapping should more be stored than
    // required.
    if (level != 0 && sldFeedPrice) sldFeedPrice->setMaxValue(static_cast<float>(required - std::min(fed, required)));
    if (level == 0) refreshEgg(dm);
    else refreshHatched(level);
    refreshControls(level, fed, required);
    refreshProgress(level, fed, required);
    // Releases the guard that ClickBtnUpgrade sets; both its shortage branch and its purchase,
    // through levelUp, end here.
    isUpgradeClicking = false;
}

void CreatureManager::refreshEgg(const DataManager& dm) {
    setActive(Creature, false);
    CurrentCreature();
    if (sldFeedPrice) sldFeedPrice->setValue(0);
    setText(txtLvAndName, "<color=purple>Lv.00 </color>드래곤의 알");
    setText(txtDesc1, "3초에 한 번 <color=green>수동 제련력</color>의 <color=yellow>0%</color> 수치로 제련화면에서 제련을 해준다.");
    setText(txtDesc2,
            "보스에게 3초에 한 번 현재 강화중인 <color=orange>방패방어력</color>의 <color=yellow>0%</color> 수치로 5연속 공격을 한다.");
    const std::string label = hatchLabel(dm.creatureHatchingRemainSec());
    setText(txtHatchingRemainSec, label);
    setText(txtHatchingRemainSecBtn, label);
}

void CreatureManager::refreshHatched(int level) {
    // The member Creature hides the class of the same name inside this class, which is why the
    // component type below is written game::Creature.
    if (Creature && !Creature->activeSelf()) {
        Creature->setActive(true);  // the creature's routine shows the form once it starts
    } else if (auto* acting = Creature ? Creature->getComponent<game::Creature>() : nullptr) {
        acting->CurrentCreatureSet();  // a level gained while it acts may bring a new form
    }
    const CreatureStringData& data = row(level);
    // hammerPow is a fraction: 0.5 reads 50% for hammering, and the fire text shows a fifth of it,
    // 10%, for each of its five hits.
    const float percent = data.hammerPow * 100;
    setText(txtDesc1, "3초에 한 번 <color=green>수동 제련력</color>의 <color=yellow>" + shortest(percent) +
                          "%</color> 수치로 제련화면에서 제련을 해준다.");
    setText(txtDesc2, "보스에게 3초에 한 번 현재 강화중인 <color=orange>방패방어력</color>의 <color=yellow>" +
                          shortest(percent / 5) + "%</color> 수치로 5연속 공격을 한다.");
    const std::string_view name = data.name;
    const size_t cut = name.find('_');
    const std::string_view first = name.substr(0, cut);
    // The name is split at its first underscore, the part before it in purple. Without one the
    // whole name is the first part; the npos check matters because npos + 1 wraps to 0 and would
    // print the name twice.
    const std::string_view second = cut == std::string_view::npos ? std::string_view{} : name.substr(cut + 1);
    setText(txtLvAndName, "<color=purple>" + std::string(first) + " </color>" + std::string(second));
    CurrentCreature();
    if (sldFeedPrice) sldFeedPrice->setValue(0);
    setText(txtHatchingRemainSec, "");
    setText(txtHatchingRemainSecBtn, "");
}

// Feeding and evolving exclude each other. On an evolving level that requires 100, 60 fed leaves
// the feed button and slider on and the upgrade off; at 100 they swap. A level without an
// evolution never enables the upgrade.
void CreatureManager::refreshControls(int level, uint64_t fed, uint64_t required) {
    const bool hatched = level >= 1 && level < kCreatureTopLevel;
    const bool evolves = evolutionPrice(level) != 0;
    const bool full = fed >= required;
    const bool canFeed = hatched && !(evolves && full);
    setInteractable(btnUpgrade, evolves && full);
    setInteractable(btnFeed, canFeed);
    setInteractable(sldFeedPrice, canFeed);
    setActive(objGemPrice, evolves);
    if (evolves) setText(txtGemDynamicPrice, engine::formatNumber(evolutionPrice(level), "#,###"));
}

void CreatureManager::refreshProgress(int level, uint64_t fed, uint64_t required) {
    // The last level needs nothing more: its bar stays full.
    if (level >= kCreatureTopLevel || required == 0) {
        if (imgExpFill) imgExpFill->setFillAmount(1);
        setText(txtExp, "Exp MAX");
        return;
    }
    // Both counts become floats before dividing, as whole numbers would give 0 until the bar is
    // full. With 30 fed of 120 the fill is 0.25. The early return above has already ruled out a
    // division by zero.
    const float fill = static_cast<float>(fed) / static_cast<float>(required);
    if (imgExpFill) imgExpFill->setFillAmount(fill);
    setText(txtExp, engine::formatNumber(fill, "Exp 00.00%"));
}

void CreatureManager::CurrentCreature() {
    const int level = data().currentCreatureLv();
    // Indexes beyond the list are skipped, so a short list does not break the switching.
    auto show = [this](size_t index, bool on) {
        if (index < listCreature.size()) setActive(listCreature[index], on);
    };
    if (level == 0) {
        show(0, true);
        for (size_t i : {1, 2, 3}) show(i, false);
        return;
    }
    creatureManagerCreatureIndex = formOf(level);
    const auto form = static_cast<size_t>(creatureManagerCreatureIndex);
    // Each form lights its two objects and turns the other five off: form 1 shows indexes 2 and 5.
    for (size_t i = 0; i < 7; ++i) show(i, i == 1 + form || i == 4 + form);
}

uint64_t CreatureManager::sliderAmount() const {
    const float value = sldFeedPrice ? sldFeedPrice->value() : 0;
    // Fractions are cut, so 12.7 feeds 12 medals. Anything below 1 becomes 0, which also keeps a
    // negative float from being cast to an unsigned type.
    return value >= 1 ? static_cast<uint64_t>(value) : 0;
}

void CreatureManager::PriceSlideOnChanged() {
    const uint64_t amount = sliderAmount();
    // Zero is written out by hand because the pattern has only optional digits.
    setText(txtFeedDynamicPrice, amount == 0 ? "0" : engine::formatNumber(amount, "#,###"));
}

// Pays the slider's amount in medals, adds it to the level's progress, and then takes one of three
// ways: still short, full but waiting for an evolution, or full and up a level. With 100 required
// and 80 fed, 15 more leaves the level short and 20 fills it. The guard ignores a click that comes
// in while one is being handled.
void CreatureManager::ClickBtnFeed() {
    if (isFeedClicking) return;
    isFeedClicking = true;
    DataManager& dm = data();
    const int level = dm.currentCreatureLv();
    if (level >= kCreatureTopLevel) return;

    const uint64_t amount = sliderAmount();
    // Checked before anything is paid, so a shortage changes neither the medals nor the progress.
    // An amount of 0 passes, pays nothing and plays no feeding effect.
    if (dm.goldMedal_new() < amount) {
        if (auto* sound = scene().instance<SoundManager>()) sound->NotEnoughMedalSound();
        isFeedClicking = false;
        return;
    }
    // The slider never goes past what the level still needs, which is far inside the signed range.
    scene().instance<Func>()->GetMedal(-static_cast<int32_t>(std::min<uint64_t>(amount, INT32_MAX)));
    const uint64_t required = row(level).requireMedal;
    // Progress is capped at the requirement, so nothing carries over into the next level.
    dm.setCurrentLvGetMedalInRequireAmount(std::min(dm.currentLvGetMedalInRequireAmount() + amount, required));

    if (dm.currentLvGetMedalInRequireAmount() < required) {
        if (amount != 0) playEffect(creatureFeedSuccessPool);
        if (sldFeedPrice) sldFeedPrice->setValue(0);
        CreatureUiRefresh();
    } else if (evolutionPrice(level) != 0) {
        if (amount != 0) playEffect(creatureFeedSuccessPool);
        CreatureUiRefresh();  // full: the evolution is next
    } else {
        levelUp(creatureIdUpPool);
    }
    isFeedClicking = false;
}

void CreatureManager::ClickBtnUpgrade() {
    if (isUpgradeClicking) return;
    isUpgradeClicking = true;
    DataManager& dm = data();
    const int level = dm.currentCreatureLv();
    if (level >= kCreatureTopLevel) return;

    const uint64_t price = evolutionPrice(level);
    // A shortage of gems plays the same sound as one of medals, and the refresh that follows lets
    // the button be clicked again.
    if (dm.gem() < price) {
        if (auto* sound = scene().instance<SoundManager>()) sound->NotEnoughMedalSound();
        CreatureUiRefresh();
        return;
    }
    scene().instance<Func>()->GetGem(-static_cast<int32_t>(price));
    levelUp(creatureEvolutionPool);  // refreshes, which clears the guard
}

}  // namespace game

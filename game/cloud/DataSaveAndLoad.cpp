#include "game/cloud/DataSaveAndLoad.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Operations.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneCheck.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElement.h"
#include "game/Func.h"
#include "game/cloud/NetWorkSaveLoadManager.h"
#include "game/data/DataManager.h"

namespace game {

namespace {

constexpr const char* kNoKey = "_";

std::string lowerCase(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string trimmed(const std::string& text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::ranges::find_if_not(text, blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

// A key the player can note and type back: visible ASCII without blanks, not too long. Anything
// else (a proxy's or a portal's page) is no key, and wiping the progress for it would lose it.
bool isTypableKey(const std::string& key) {
    return !key.empty() && key.size() <= DataSaveAndLoad::kLongestKey &&
           std::ranges::all_of(key, [](unsigned char c) { return c > ' ' && c < 0x7f; });
}

void showOrHide(engine::UiElement* popup, bool on) {
    if (on)
        popup->show();
    else
        popup->hide();
}

}  // namespace

void DataSaveAndLoad::checkScene(engine::SceneCheck& check) const {
    check.require(*this, "btnSaveData", btnSaveData);
    check.require(*this, "btnGameRefresh", btnGameRefresh);
    check.require(*this, "btnDataLoad", btnDataLoad);
    check.require(*this, "finalSavePopup", finalSavePopup);
    check.require(*this, "finalLoadPopup", finalLoadPopup);
    check.require(*this, "finalGameRefreshPopup", finalGameRefreshPopup);
    check.require(*this, "finalErrorPopup", finalErrorPopup);
    check.require(*this, "descRestartPopup", descRestartPopup);
    check.require(*this, "txtTimer", txtTimer);
    check.require(*this, "input", input);
    check.require(*this, "txtKey", txtKey);
}

void DataSaveAndLoad::awake() {
    scene().registerInstance(*this);
    auto& ops = runtime().service<engine::Operations>();
    ops.add(*this, "DataSaveAndLoad.ClickBtnSaveOption", [this] { ClickBtnSaveOption(); });
    ops.add(*this, "DataSaveAndLoad.ClickBtnLoadOption", [this] { ClickBtnLoadOption(); });
    ops.add<bool>(*this, "DataSaveAndLoad.FinalSavePopup", [this](bool on) { FinalSavePopup(on); });
    ops.add<bool>(*this, "DataSaveAndLoad.FinalLoadPopup", [this](bool on) { FinalLoadPopup(on); });
    ops.add<bool>(*this, "DataSaveAndLoad.FinalGameRefreshPopup", [this](bool on) { FinalGameRefreshPopup(on); });
    ops.add<bool>(*this, "DataSaveAndLoad.FinalErrorPopup", [this](bool on) { FinalErrorPopup(on); });
    ops.add(*this, "DataSaveAndLoad.ClickBtnFinalSave", [this] { ClickBtnFinalSave(); });
    ops.add(*this, "DataSaveAndLoad.ClickBtnFinalLoad", [this] { ClickBtnFinalLoad(); });
    ops.add<std::string>(*this, "DataSaveAndLoad.DataLoad", [this](std::string key) { DataLoad(std::move(key)); });
    ops.add(*this, "DataSaveAndLoad.ClickBtnGameRefresh", [this] { ClickBtnGameRefresh(); });
}

void DataSaveAndLoad::start() {
    const std::string key = scene().instance<DataManager>()->saveDataKey();
    const bool holdsKey = key != kNoKey;
    btnSaveData->setInteractable(!holdsKey);
    btnGameRefresh->setInteractable(holdsKey);
    // After a save and its restart the key is shown at once, so that the player can note it.
    if (holdsKey) FinalSavePopup(true);
    txtKey->setText(key);
}

void DataSaveAndLoad::ClickBtnSaveOption() { FinalSavePopup(true); }
void DataSaveAndLoad::ClickBtnLoadOption() { FinalLoadPopup(true); }
void DataSaveAndLoad::FinalSavePopup(bool on) { showOrHide(finalSavePopup, on); }
void DataSaveAndLoad::FinalLoadPopup(bool on) { showOrHide(finalLoadPopup, on); }
void DataSaveAndLoad::FinalGameRefreshPopup(bool on) { showOrHide(finalGameRefreshPopup, on); }
void DataSaveAndLoad::FinalErrorPopup(bool on) { showOrHide(finalErrorPopup, on); }

void DataSaveAndLoad::ClickBtnFinalSave() {
    // The save button is off while a save runs or a key is held; a call by name obeys it too.
    if (!btnSaveData->interactable()) return;
    startRoutine(DataSave());
}

engine::Routine DataSaveAndLoad::DataSave() {
    btnSaveData->setInteractable(false);
    const std::string data = DataConverter(*scene().instance<DataManager>()).toJson();
    std::string key;
    bool saved = false;
    co_await runtime().service<Util::NetWorkSaveLoadManager>().Save(
        data,
        [&](std::string body) {
            key = lowerCase(std::move(body));
            saved = true;
        },
        [] {});
    if (!saved || !isTypableKey(key)) {
        btnSaveData->setInteractable(true);
        FinalErrorPopup(true);
        co_return;
    }
    // The wipe and the key in one transaction: the progress now lives only under the key, and no
    // crash can leave the device with neither.
    runtime().store().deleteAll();
    scene().instance<DataManager>()->setSaveDataKey(key);
    handOver();
    txtKey->setText(key);
    btnGameRefresh->setInteractable(true);
    StartCoDelayRestart(kRestartSeconds);
}

void DataSaveAndLoad::ClickBtnFinalLoad() {
    if (!canIClickButton) return;
    btnDataLoad->setInteractable(false);
    canIClickButton = false;
    DataLoad(lowerCase(trimmed(input->text())));
}

void DataSaveAndLoad::DataLoad(std::string key) { startRoutine(CoLoad(std::move(key))); }

engine::Routine DataSaveAndLoad::CoLoad(std::string key) {
    std::string body;
    bool loaded = false;
    co_await runtime().service<Util::NetWorkSaveLoadManager>().Load(
        std::move(key),
        [&](std::string answer) {
            body = std::move(answer);
            loaded = true;
        },
        [] {});
    // An answer that is not a whole record is a failure like any other: nothing is written and
    // the held key stays.
    std::string error;
    const std::optional<DataConverter> record = loaded ? DataConverter::fromJson(body, error) : std::nullopt;
    if (!record) {
        if (loaded) runtime().log().info([&] { return "cloud load: the answer is not a record: " + error; });
        loadFailed();
        co_return;
    }
    scene().instance<DataManager>()->setSaveDataKey(kNoKey);
    txtKey->setText(kNoKey);
    btnSaveData->setInteractable(true);
    btnGameRefresh->setInteractable(false);
    co_await SetDataFromServer(*record);
}

void DataSaveAndLoad::loadFailed() {
    btnSaveData->setInteractable(false);
    FinalErrorPopup(true);
    canIClickButton = true;
    btnDataLoad->setInteractable(true);
}

engine::Routine DataSaveAndLoad::SetDataFromServer(DataConverter data) {
    co_await SetDataExe(data);
    StartCoDelayRestart(kRestartSeconds);
}

engine::Routine DataSaveAndLoad::SetDataExe(DataConverter data) {
    // All members, what the game derives from them and the released key in one transaction: a
    // crash cannot leave half a restore.
    DataManager& dm = *scene().instance<DataManager>();
    data.writeTo(dm);
    // The sword's attack is not in the record: it follows from the restored sword and level.
    dm.setAttackDamage(scene().instance<Func>()->CalcCurrentAttackDamage());
    handOver();
    co_await engine::nextFrame();
}

void DataSaveAndLoad::ClickBtnGameRefresh() {
    runtime().store().deleteAll();
    handOver();
    StartCoDelayRestart(kRestartSeconds);
}

void DataSaveAndLoad::handOver() {
    runtime().commitStore();
    scene().instance<DataManager>()->stopWritesUntilRestart();
}

void DataSaveAndLoad::StartCoDelayRestart(int sec) {
    stopRoutine(coCoDelayRestart);
    coCoDelayRestart = startRoutine(CoDelayRestart(sec));
}

engine::Routine DataSaveAndLoad::CoDelayRestart(int sec) {
    descRestartPopup->show();
    do {
        txtTimer->setText(std::to_string(sec));
        co_await engine::waitSeconds(1);
        --sec;
    } while (sec > 0);
    txtTimer->setText("0");
    co_await engine::waitSeconds(0.5);
    canIClickButton = true;
    btnDataLoad->setInteractable(true);
    runtime().setTimeScale(1);
    runtime().loadScene(0);
}

}  // namespace game

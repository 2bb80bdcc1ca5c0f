#include "game/cloud/DataSaveAndLoad.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

#include "engine/core/Operations.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneCheck.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElement.h"
#include "game/Func.h"
#include "game/cloud/NetWorkSaveLoadManager.h"
#include "game/data/DataManager.h"
#include "game/data/StringDataScript.h"
#include "game/shell/SoundManager.h"

namespace game {

namespace {

// The stored key has this value when no key is held: start compares with it and CoLoad writes it
// back.
constexpr const char* kNoKey = "_";

using Failed = Util::NetWorkSaveLoadManager::Failed;

// What went wrong, in the player's words: each failure the player can act on has its own notice.
const DataSaveAndLoad::ErrorNotice kUnreachable{
    "통신 실패", "서버에 연결하지 못했어요.\n인터넷 연결을 확인하고 다시 시도해 주세요."};
const DataSaveAndLoad::ErrorNotice kRefused{"통신 실패", "서버와 통신하지 못했어요.\n잠시 후 다시 시도해 주세요."};
const DataSaveAndLoad::ErrorNotice kUnknownKey{"보관 키 확인",
                                               "이 보관 키로 맡긴 진행을 찾지 못했어요.\n키를 다시 확인해 주세요."};

const DataSaveAndLoad::ErrorNotice kNotKept{"불러오기 실패",
                                            "지금 진행을 보관하지 못해 불러오지 않았어요.\n저장 공간을 확인해 주세요."};
const DataSaveAndLoad::ErrorNotice kNothingKept{"되돌리기 실패", "되돌릴 이전 진행을 읽지 못했어요."};

constexpr long kNotFound = 404, kTooManyRequests = 429;

// The wait as a player reads it: seconds under a minute, else whole minutes, rounded up.
std::string waitText(std::int64_t seconds) {
    if (seconds < 60) return std::to_string(seconds) + "초";
    return std::to_string((seconds + 59) / 60) + "분";
}

DataSaveAndLoad::ErrorNotice tooManyAttempts(std::int64_t retryAfterSeconds) {
    const std::string when = retryAfterSeconds > 0 ? waitText(retryAfterSeconds) + " 후에" : "잠시 후";
    return {"잠시만요", "불러오기를 너무 여러 번 시도했어요.\n" + when + " 다시 시도해 주세요."};
}

DataSaveAndLoad::ErrorNotice saveFailure(const Failed& failed) { return failed.status == 0 ? kUnreachable : kRefused; }

DataSaveAndLoad::ErrorNotice loadFailure(const Failed& failed) {
    if (failed.status == kNotFound) return kUnknownKey;
    if (failed.status == kTooManyRequests) return tooManyAttempts(failed.retryAfterSeconds);
    return saveFailure(failed);
}

// What the buttons say while their request runs.
constexpr const char* kSaving = "저장 중…";
constexpr const char* kLoading = "불러오는 중…";

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A key the player can note and type back: visible ASCII without blanks, not too long. Anything
// else (a proxy's or a portal's page) is no key, and wiping the progress for it would lose it.
bool isTypableKey(const std::string& key) {
    return !key.empty() && key.size() <= DataSaveAndLoad::kLongestKey &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return c > ' ' && c < 0x7f; });
}

void showOrHide(engine::UiElement* popup, bool on) {
    if (on)
        popup->show();
    else
        popup->hide();
}

}  // namespace

std::string DataSaveAndLoad::typedKey(const std::string& typed) {
    std::string key;
    std::copy_if(typed.begin(), typed.end(), std::back_inserter(key),
                 [](unsigned char c) { return std::isspace(c) == 0; });
    return lowerCase(std::move(key));
}

std::string DataSaveAndLoad::groupedKey(const std::string& key) {
    if (key == kNoKey) return key;
    std::string grouped;
    for (std::size_t at = 0; at < key.size(); at += kKeyGroup) {
        if (at != 0) grouped += ' ';
        grouped += key.substr(at, kKeyGroup);
    }
    return grouped;
}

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
    check.require(*this, "txtSaveDataLabel", txtSaveDataLabel);
    check.require(*this, "txtDataLoadLabel", txtDataLoadLabel);
    check.require(*this, "txtErrorTitle", txtErrorTitle);
    check.require(*this, "txtErrorMessage", txtErrorMessage);
    check.require(*this, "restoreConfirmPopup", restoreConfirmPopup);
    check.requireEach(*this, "txtDeviceSide", txtDeviceSide);
    check.requireEach(*this, "txtCloudSide", txtCloudSide);
    check.require(*this, "btnBringBack", btnBringBack);
    check.require(*this, "bringBackPopup", bringBackPopup);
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
    ops.add(*this, "DataSaveAndLoad.ClickBtnRestoreConfirm", [this] { ClickBtnRestoreConfirm(); });
    ops.add(*this, "DataSaveAndLoad.ClickBtnRestoreCancel", [this] { ClickBtnRestoreCancel(); });
    ops.add<bool>(*this, "DataSaveAndLoad.BringBackPopup", [this](bool on) { BringBackPopup(on); });
    ops.add(*this, "DataSaveAndLoad.ClickBtnFinalBringBack", [this] { ClickBtnFinalBringBack(); });
}

void DataSaveAndLoad::start() {
    const std::string key = scene().instance<DataManager>()->saveDataKey();
    const bool holdsKey = key != kNoKey;
    btnSaveData->setInteractable(!holdsKey);
    btnGameRefresh->setInteractable(holdsKey);
    // After a save and its restart the key is shown at once, so that the player can note it.
    if (holdsKey) FinalSavePopup(true);
    txtKey->setText(groupedKey(key));
    btnBringBack->setInteractable(runtime().store().hasKeptCopy());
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
    std::optional<Failed> failed;
    const std::string idle = txtSaveDataLabel->text();
    txtSaveDataLabel->setText(kSaving);
    co_await runtime().service<Util::NetWorkSaveLoadManager>().Save(
        data, [&](std::string body) { key = lowerCase(std::move(body)); }, [&](Failed why) { failed = why; });
    txtSaveDataLabel->setText(idle);
    if (failed || !isTypableKey(key)) {
        btnSaveData->setInteractable(true);
        showError(failed ? saveFailure(*failed) : kRefused);
        co_return;
    }
    // The wipe and the key in one transaction: the progress now lives only under the key, and no
    // crash can leave the device with neither.
    runtime().store().deleteAll();
    scene().instance<DataManager>()->setSaveDataKey(key);
    handOver();
    txtKey->setText(groupedKey(key));
    btnGameRefresh->setInteractable(true);
    StartCoDelayRestart(kRestartSeconds);
}

void DataSaveAndLoad::ClickBtnFinalLoad() {
    if (!canIClickButton) return;
    const std::string key = typedKey(input->text());
    // An empty field has no key to ask for: the refusal sound, and nothing is sent.
    if (key.empty()) {
        if (auto* sound = scene().instance<SoundManager>()) sound->NotEnoughMedalSound();
        return;
    }
    btnDataLoad->setInteractable(false);
    canIClickButton = false;
    DataLoad(key);
}

void DataSaveAndLoad::DataLoad(std::string key) { startRoutine(CoLoad(std::move(key))); }

engine::Routine DataSaveAndLoad::CoLoad(std::string key) {
    std::string body;
    std::optional<Failed> failed;
    const std::string idle = txtDataLoadLabel->text();
    txtDataLoadLabel->setText(kLoading);
    co_await runtime().service<Util::NetWorkSaveLoadManager>().Load(
        std::move(key), [&](std::string answer) { body = std::move(answer); }, [&](Failed why) { failed = why; });
    txtDataLoadLabel->setText(idle);
    if (failed) {
        loadFailed(loadFailure(*failed));
        co_return;
    }
    // An answer that is not a whole record is a failure like any other: nothing is written and
    // the held key stays.
    std::string error;
    const std::optional<DataConverter> record = DataConverter::fromJson(body, error);
    if (!record) {
        runtime().log().info([&] { return "cloud load: the answer is not a record: " + error; });
        loadFailed(kRefused);
        co_return;
    }
    // Nothing is written before the player has seen what the record replaces and agreed.
    offered_ = *record;
    const auto show = [](const std::vector<engine::Text*>& cells, const std::vector<std::string>& rows) {
        for (std::size_t i = 0; i < cells.size() && i < rows.size(); ++i) cells[i]->setText(rows[i]);
    };
    show(txtDeviceSide, sideRows(DataConverter(*scene().instance<DataManager>())));
    show(txtCloudSide, sideRows(*record));
    restoreConfirmPopup->show();
}

std::vector<std::string> DataSaveAndLoad::sideRows(const DataConverter& progress) const {
    const auto& swords = scene().instance<StringDataScript>()->listSwordStringData;
    const int tier = std::clamp(progress.userSwordId, 1, static_cast<int>(swords.size()));
    return {swords[static_cast<std::size_t>(tier - 1)].name,
            std::to_string(tier) + "단계 · Lv " + std::to_string(progress.userSwordLv),
            std::to_string(progress.currentStageId), engine::formatCount(progress.goldMedal),
            engine::formatCount(progress.gem)};
}

void DataSaveAndLoad::ClickBtnRestoreConfirm() {
    if (!offered_) return;
    restoreConfirmPopup->hide();
    startRoutine(CoRestore(*std::exchange(offered_, std::nullopt)));
}

void DataSaveAndLoad::ClickBtnRestoreCancel() {
    if (!offered_) return;
    offered_.reset();
    restoreConfirmPopup->hide();
    canIClickButton = true;
    btnDataLoad->setInteractable(true);
}

engine::Routine DataSaveAndLoad::CoRestore(DataConverter record) {
    // The progress replaced is kept first: a restore that cannot keep it writes nothing.
    if (!runtime().store().keepCopy()) {
        loadFailed(kNotKept);
        co_return;
    }
    scene().instance<DataManager>()->setSaveDataKey(kNoKey);
    txtKey->setText(kNoKey);
    btnSaveData->setInteractable(true);
    btnGameRefresh->setInteractable(false);
    co_await SetDataFromServer(std::move(record));
}

void DataSaveAndLoad::BringBackPopup(bool on) { showOrHide(bringBackPopup, on); }

void DataSaveAndLoad::ClickBtnFinalBringBack() {
    // The button is off without a kept copy; a call by name obeys it too.
    if (!btnBringBack->interactable() || !canIClickButton) return;
    BringBackPopup(false);
    engine::SettingsStore& store = runtime().store();
    const std::optional<engine::SettingsStore::Values> kept = store.keptCopy();
    if (!kept) {
        showError(kNothingKept);
        return;
    }
    canIClickButton = false;
    btnDataLoad->setInteractable(false);
    btnBringBack->setInteractable(false);
    // The kept progress in one transaction, and only then is the copy let go: a crash between
    // the two leaves a copy that brings back the same again.
    store.replaceAll(*kept);
    handOver();
    store.dropKeptCopy();
    StartCoDelayRestart(kRestartSeconds);
}

void DataSaveAndLoad::loadFailed(const ErrorNotice& notice) {
    btnSaveData->setInteractable(false);
    showError(notice);
    canIClickButton = true;
    btnDataLoad->setInteractable(true);
}

void DataSaveAndLoad::showError(const ErrorNotice& notice) {
    txtErrorTitle->setText(notice.title);
    txtErrorMessage->setText(notice.message);
    FinalErrorPopup(true);
}

// The record is taken by value so that the routine owns its copy while it is suspended.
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

// Sends no request, so the record in the cloud is not touched by the wipe.
void DataSaveAndLoad::ClickBtnGameRefresh() {
    runtime().store().deleteAll();
    handOver();
    StartCoDelayRestart(kRestartSeconds);
}

// Has to come after the last store change of an action; the order inside matters too, as the
// commit must precede the stop.
void DataSaveAndLoad::handOver() {
    runtime().commitStore();
    scene().instance<DataManager>()->stopWritesUntilRestart();
}

void DataSaveAndLoad::StartCoDelayRestart(int sec) {
    // Stops an earlier countdown, so that two never write to the timer or reload the scene side by
    // side.
    stopRoutine(coCoDelayRestart);
    coCoDelayRestart = startRoutine(CoDelayRestart(sec));
}

engine::Routine DataSaveAndLoad::CoDelayRestart(int sec) {
    descRestartPopup->show();
    // Starting from 3 this shows 3, 2 and 1 for a second each, then "0" for half a second, 3.5 s
    // in all.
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

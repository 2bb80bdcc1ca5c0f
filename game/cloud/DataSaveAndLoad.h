#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/cloud/DataConverter.h"
#include "game/data/StoredRange.h"

namespace engine {
class Button;
class InputField;
class Text;
class UiElement;
}  // namespace engine

namespace game {

// The cloud save and restore: the buttons and popups of the options page, the held key and the
// countdown that restarts the game after a save, a restore or a wipe.
class DataSaveAndLoad : public engine::Component {
public:
    // The seconds the countdown shows before the restart (and half a second of "0").
    static constexpr int kRestartSeconds = 3;
    // The longest key the game keeps: a key longer than that could never be typed back.
    static constexpr std::size_t kLongestKey = kLongestSaveDataKey;
    // Keys show in groups of this many characters, as a player notes them; a player may type the
    // blanks between the groups, so the input field takes them too.
    static constexpr std::size_t kKeyGroup = 5;
    static constexpr std::size_t kLongestTypedKey = kLongestKey + (kLongestKey - 1) / kKeyGroup;

    // The key a player typed: blanks anywhere (a grouped key, a copied line) do not count, nor
    // capitals.
    static std::string typedKey(const std::string& typed);
    // A key as it is shown for reading: its groups separated by blanks ("_", no key, stays "_").
    static std::string groupedKey(const std::string& key);

    // What the error popup tells the player.
    struct ErrorNotice {
        std::string title, message;
    };

    engine::Button* btnSaveData = nullptr;
    engine::Button* btnGameRefresh = nullptr;
    engine::Button* btnDataLoad = nullptr;
    engine::UiElement* finalSavePopup = nullptr;
    engine::UiElement* finalLoadPopup = nullptr;
    engine::UiElement* finalGameRefreshPopup = nullptr;
    engine::UiElement* finalErrorPopup = nullptr;
    engine::UiElement* descRestartPopup = nullptr;
    engine::Text* txtTimer = nullptr;
    engine::InputField* input = nullptr;
    engine::Text* txtKey = nullptr;
    bool canIClickButton = true;
    // The save and load buttons' labels, which say that a request runs, and the error popup's
    // title and message, which say what went wrong.
    engine::Text* txtSaveDataLabel = nullptr;
    engine::Text* txtDataLoadLabel = nullptr;
    engine::Text* txtErrorTitle = nullptr;
    engine::Text* txtErrorMessage = nullptr;
    // Before a restore writes anything, what it replaces beside what it brings: this device's
    // progress and the record's, one column each, a cell for each of the rows of sideRows.
    engine::UiElement* restoreConfirmPopup = nullptr;
    std::vector<engine::Text*> txtDeviceSide, txtCloudSide;
    // The progress a restore replaced is kept, and this button of the options page brings it back
    // (after its question) until the next restore.
    engine::Button* btnBringBack = nullptr;
    engine::UiElement* bringBackPopup = nullptr;

    void ClickBtnSaveOption();
    void ClickBtnLoadOption();
    void FinalSavePopup(bool on);
    void FinalLoadPopup(bool on);
    void FinalGameRefreshPopup(bool on);
    void FinalErrorPopup(bool on);

    void ClickBtnFinalSave();
    engine::Routine DataSave();
    void ClickBtnFinalLoad();
    void DataLoad(std::string key);
    engine::Routine CoLoad(std::string key);
    engine::Routine SetDataFromServer(DataConverter data);
    engine::Routine SetDataExe(DataConverter data);
    void ClickBtnGameRefresh();
    void ClickBtnRestoreConfirm();
    void ClickBtnRestoreCancel();
    void BringBackPopup(bool on);
    void ClickBtnFinalBringBack();
    engine::Routine CoDelayRestart(int sec);
    void StartCoDelayRestart(int sec);

    // One side of the comparison: the shield's name, its tier and level, the stage, the medals
    // and the gems.
    std::vector<std::string> sideRows(const DataConverter& progress) const;

    void checkScene(engine::SceneCheck& check) const override;

protected:
    void awake() override;
    void start() override;

private:
    void loadFailed(const ErrorNotice& notice);
    void showError(const ErrorNotice& notice);
    engine::Routine CoRestore(DataConverter record);
    // Makes what the store now holds durable, and the game on screen writes nothing more until
    // the restart: the countdown's 3.5 s must not add the old game back.
    void handOver();

    engine::RoutineHandle coCoDelayRestart;
    // The record the comparison shows, until the player confirms or cancels.
    std::optional<DataConverter> offered_;
};

}  // namespace game

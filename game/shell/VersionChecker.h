#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Runtime;
class Text;
}  // namespace engine

namespace game {

// The published version in the text of the app's store page: the 6 characters from the first
// "1.1.", trimmed; none when the page has no "1.1." or too few characters after it.
std::optional<std::string> storeVersionIn(std::string_view page);

// Fetches the app's store page and shows the update notice when its version differs from the
// running one, or the network notice when the page cannot be had. The game goes on either way.
class VersionChecker : public engine::Component {
public:
    std::string url;  // the store-page setting; empty: there is no page to check, so nothing runs
    engine::GameObject* UpdateNoticePopup = nullptr;
    engine::GameObject* NetwordErrorPopup = nullptr;
    engine::Text* _StroeTextVersion = nullptr;

    void checkScene(engine::SceneCheck& check) const override;

    void Call_PlayStoreVersionCheck();
    void AllPopupClose();
    void GameQuit();
    // The scene's checker; none (with a warning) when the scene has none.
    static VersionChecker* GetInstance(engine::Runtime& runtime);

protected:
    void awake() override;

private:
    engine::Routine PlayStoreVersionCheck();
};

}  // namespace game

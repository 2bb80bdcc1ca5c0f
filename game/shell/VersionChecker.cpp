/*
 * Looks up the published version on the store page and, depending on the answer, shows one of two
 * popups or none. Waking up registers the component with its scene, which GetInstance relies on,
 * and offers its three actions as named operations. The check runs as a routine: it waits for the
 * page, cuts the version out of its text and compares that with the running version.
 */
#include "game/shell/VersionChecker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneCheck.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
constexpr std::string_view kVersionPrefix = "1.1.";
constexpr size_t kVersionLength = 6;
constexpr std::string_view kWhiteSpace = " \t\r\n\f\v";
}  // namespace

std::optional<std::string> storeVersionIn(std::string_view page) {
    const size_t at = page.find(kVersionPrefix);
    // Six characters are needed from the match on: a page that ends in "1.1.5" has only five there
    // and yields none.
    if (at == std::string_view::npos || page.size() - at < kVersionLength) return std::nullopt;
    std::string_view version = page.substr(at, kVersionLength);
    // The prefix holds no blanks, so the search always finds a character to stop at; "1.1.9 " is
    // cut to "1.1.9".
    version.remove_suffix(version.size() - (version.find_last_not_of(kWhiteSpace) + 1));
    return std::string(version);
}

void VersionChecker::awake() {
    scene().registerInstance(*this);
    auto& ops = runtime().service<engine::Operations>();
    ops.add<>(*this, "VersionChecker.Call_PlayStoreVersionCheck", [this] { Call_PlayStoreVersionCheck(); });
    ops.add<>(*this, "VersionChecker.AllPopupClose", [this] { AllPopupClose(); });
    ops.add<>(*this, "VersionChecker.GameQuit", [this] { GameQuit(); });
}

void VersionChecker::checkScene(engine::SceneCheck& check) const {
    check.require(*this, "UpdateNoticePopup", UpdateNoticePopup);
    check.require(*this, "NetwordErrorPopup", NetwordErrorPopup);
    check.require(*this, "_StroeTextVersion", _StroeTextVersion);
}

void VersionChecker::Call_PlayStoreVersionCheck() {
    // A build that names no store page has none to compare with: no request, and no notice that
    // would only say the request failed.
    if (url.empty()) return;
    startRoutine(PlayStoreVersionCheck());
}

engine::Routine VersionChecker::PlayStoreVersionCheck() {
    const engine::HttpResponse response = co_await runtime().service<engine::HttpClient>().get(url);
    if (!response.isSuccess()) {
        runtime().log().warning("store version check: " + response.error);
        if (NetwordErrorPopup) NetwordErrorPopup->setActive(true);
        co_return;
    }
    const std::optional<std::string> storeVersion = storeVersionIn(response.body);
    // The texts are compared for equality only, neither is ranked as the newer one. A page without
    // a version ends the check with no popup.
    if (!storeVersion || *storeVersion == runtime().version()) co_return;
    if (_StroeTextVersion) _StroeTextVersion->setText("구글플레이 스토어 버전 : " + *storeVersion);
    if (UpdateNoticePopup) UpdateNoticePopup->setActive(true);
}

void VersionChecker::AllPopupClose() {
    if (UpdateNoticePopup) UpdateNoticePopup->setActive(false);
    if (NetwordErrorPopup) NetwordErrorPopup->setActive(false);
}

void VersionChecker::GameQuit() { runtime().quit(); }

VersionChecker* VersionChecker::GetInstance(engine::Runtime& runtime) {
    // Asking hasScene first lets a call made while no scene is loaded end in null and a warning.
    VersionChecker* checker = runtime.hasScene() ? runtime.scene().instance<VersionChecker>() : nullptr;
    if (!checker) runtime.log().warning("VersionChecker: there is no version checker in the loaded scene");
    return checker;
}

}  // namespace game

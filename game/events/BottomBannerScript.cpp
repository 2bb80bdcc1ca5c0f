/*
 * Waits two seconds of real time, then passes the request to the scene's AdmobManagerSword, if
 * present.
 */
#include "game/events/BottomBannerScript.h"

#include "engine/core/Scene.h"
#include "game/events/AdmobManagerSword.h"

namespace game {

engine::Routine BottomBannerScript::RequestBanner() {
    co_await engine::waitRealtime(2);
    if (auto* ads = scene().instance<AdmobManagerSword>()) ads->RequestBanner();
}

}  // namespace game

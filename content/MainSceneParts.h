#pragma once

// The parts the main scene is built from; each fills the fields of the components it serves.

#include <string>
#include <string_view>

#include "content/Builder.h"
#include "engine/pool/ObjectPool.h"

namespace game {
class Func;
class UiManagerScript;
class OptionScript;
}  // namespace game

namespace content::mainscene {

// The forge at x 0: backdrop, anvil, the shield, the hit positions and the forge's pools.
void buildForgeWorld(Builder& b, game::Func& func, game::UiManagerScript& hud);
// The raid at x −15: backdrop, the boss of each stage and the swords left behind.
void buildRaidWorld(Builder& b, game::Func& func, game::UiManagerScript& hud);
// The boss of each stage and the endless raid's cube under the boss picture, and the raid hit pools.
void buildRaidBosses(Builder& b, game::Func& func, game::UiManagerScript& hud, engine::GameObject& monster);
// The raid page's roadmap button and the victory popup, over the pages.
void buildRaidPopups(Builder& b, engine::GameObject& canvas, game::Func& func, game::UiManagerScript& hud);
// The HUD over the world: the counters with their pools, the page bar, the forge and raid pages.
void buildHud(Builder& b, engine::GameObject& canvas, game::Func& func, game::UiManagerScript& hud);
// The panels laid over the world: skills, sword book, shop, options.
void buildPanels(Builder& b, engine::GameObject& canvas, game::Func& func, game::UiManagerScript& hud,
                 game::OptionScript& options);

// The shop's offers above its potions, their covers and the purchase success popup.
void buildShopOffers(Builder& b, engine::GameObject& canvas, engine::GameObject& shopContent, game::Func& func);
// The rewarded videos: the ad manager, the buff, the banner, the forge page's reward buttons and the
// questions and rewards around a video; after the HUD.
void buildAds(Builder& b, engine::GameObject& canvas, game::Func& func, game::UiManagerScript& hud);

// The raid potions (the raid page's buttons, the shop's offers, their particles) and berserker mode
// (the rage gauge, the fire backdrop, the berserker); after the HUD and the panels, which it fills.
void buildPotionsAndBerserker(Builder& b, game::Func& func);

// The popups over the pages: sword detail, roadmap, brazier and spirit 4's question; after the raid
// page's controls, whose roadmap button it binds.
void buildPopups(Builder& b, engine::GameObject& canvas, game::Func& func, game::UiManagerScript& hud);
// The companions of the forge: the creature riding with the camera and its panel with the forge
// button that opens it, the snowman and its snow, the brazier's button; after the popups, whose brazier
// question it binds.
void buildCompanions(Builder& b, engine::GameObject& canvas, game::Func& func);
// The spirits over the forge with spirit 2's fever, spirit 4's button and what its question's controls
// start, spirit 3's arrows; the controller also animates the creature's forms. After the popups, whose
// spirit-4 question it completes, and the companions, whose creature it animates.
void buildSpirits(Builder& b, engine::GameObject& canvas, game::Func& func, game::UiManagerScript& hud);
// The bat and box events on the forge page with the bats' coins and the surprise-box offer.
void buildBatAndBoxEvents(Builder& b, engine::GameObject& canvas, game::Func& func);
// The candy mini-game over the HUD: the candy area with its walls, candies and combo numbers, and
// the medal pools of the candies and the combo reward.
void buildCandyArea(Builder& b, engine::GameObject& canvas, game::Func& func);
// The combo result popup of a candy run.
void buildCandyPopup(Builder& b, engine::GameObject& canvas);
// The secret swipe codes and their three reward popups.
void buildHiddenRewards(Builder& b, engine::GameObject& canvas);
// The first-run tutorial, over everything else.
void buildTutorial(Builder& b, engine::GameObject& canvas);
// The developers' overlay, only when the game was started with it.
void buildDevTools(Builder& b);

// A popup element by name over the canvas, hidden at start: a dimmed screen under it takes the
// touches meant for what lies below, and NewPageController counts it while it is open.
engine::GameObject& popup(Builder& b, engine::GameObject& canvas, const std::string& name);
// A popup's panel with its title on a banner at the top edge and, when it can be closed by a cross,
// the cross in the top right corner.
engine::GameObject& popupPanel(Builder& b, engine::GameObject& popupObject, const std::string& name,
                               engine::Vec2 position, engine::Vec2 size, std::string_view title, bool withCross);
// An "X" on a panel: it closes its page (back to the forge, or to the raid when a popup is open) or,
// for a popup, the popup element that holds the panel.
engine::Button& closeButton(Builder& b, engine::GameObject& panel, const std::string& name, engine::Vec2 position,
                            bool closesPopup);

// Makes the button close what holds it: its popup (closesPopup), or its page.
void closesWithSelfHide(engine::Button& button, bool closesPopup);
// Makes the button the one the back key presses while its page or popup is the topmost open.
void closesOnBack(engine::Button& button);
// The question the back key asks before quitting, over everything else on the canvas, and the back
// key's handler; the title page, the main scene and the effects preview have one (the loading
// screen passes in seconds).
void buildQuitQuestion(Builder& b, engine::GameObject& canvas);

// The cloud save and restore: a row on the options page and its popups, over every other popup
// and the tutorial.
void buildCloudSave(Builder& b, engine::GameObject& canvas);
// A page or panel shown and hidden by name, registered in Func::pages under its page number.
engine::GameObject& page(Builder& b, engine::GameObject& canvas, game::Func& func, int number,
                         const std::string& name);
// A rounded panel with a rim: the named object draws the rim, its first child the face; what is added
// to the named object later draws over both.
engine::Image& rimmedPanel(Builder& b, const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                           engine::Vec2 size, engine::Color face, engine::Color rim, float radius);
// An object an earlier part of the main scene built (active or not), for the part `forWhat`; a
// missing one stops the build with an error that names both.
engine::GameObject& required(const Builder& b, const std::string& name, std::string_view forWhat);
// A text of the scene values with its "{}" (if any) replaced by the number it states, in "#,###".
std::string stating(std::string_view text, double number);
// The pool of a template, on its own object at the world origin.
engine::ObjectPool& pool(Builder& b, const std::string& name, engine::Prefab prefab, int size, bool grows = false);

}  // namespace content::mainscene

/*
 * Extends the base test scene with bare objects, labels and images, and stores pointers to them in
 * the UiManagerScript and Func that the base provides. build does this while the base is
 * constructed; the accessors later find the objects by name or by position in a list and its
 * children. Both sides share those names and that child order, so a change to one needs the same
 * change in the other.
 */
#pragma once

// The gameplay test scene with the rest of the HUD and the pages: skill rows, sword-book cells,
// raid swords, bosses, markers and one page element per page number.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/UiElement.h"
#include "tests/game/GameTestScene.h"

namespace shelltest {

constexpr int kPageCount = 16;
constexpr int kSkillRows = 8;
constexpr int kSwordCells = 5;
constexpr int kBosses = 3;

struct ShellTestScene : gametest::GameTestScene {
    std::vector<std::string> log;

    // build runs inside the base constructor, before log exists, so it is static and works only on
    // its parameters. The sink is set afterwards in the body, which means lines logged during
    // building are not collected. It captures this, so the scene must stay at its address.
    ShellTestScene() : gametest::GameTestScene([](engine::Scene& s, gametest::GameTestScene& g) { build(s, g); }) {
        runtime.log().setSink([this](std::string_view line) { log.emplace_back(line); });
    }

    // The result is dereferenced without a check, so the name must belong to an object in the
    // scene.
    engine::GameObject& object(std::string_view name) const { return *runtime.scene().findIncludingInactive(name); }
    bool active(std::string_view name) const { return object(name).activeSelf(); }
    const std::string& text(std::string_view name) const { return object(name).getComponent<engine::Text>()->text(); }
    // The path follows the creation order in build: child 0 of a cell is the frame, whose child 0
    // is the picture, and child 1 of the cell is the lock.
    engine::GameObject& swordCellPicture(int i) const { return *ui->listSwordItem[i]->child(0)->child(0); }
    engine::GameObject& swordCellLock(int i) const { return *ui->listSwordItem[i]->child(1); }
    // Child 0 of a row is the icon, which gets no Text, so child must be 1 to 4: level, name,
    // desc, price.
    const std::string& skillText(int row, int child) const {
        return ui->listSkillItem[row]->child(child)->getComponent<engine::Text>()->text();
    }
    bool logged(std::string_view line) const {
        for (const std::string& l : log)
            if (l == line) return true;
        return false;
    }

private:
    static engine::Text* label(engine::Scene& s, const char* name, engine::GameObject* parent = nullptr) {
        return &s.createObject(name, parent).addComponent<engine::Text>();
    }
    static engine::GameObject& marker(engine::Scene& s, const char* name, bool active) {
        engine::GameObject& o = s.createObject(name);
        o.setActive(active);
        return o;
    }

    static void build(engine::Scene& s, gametest::GameTestScene& g) {
        game::UiManagerScript& ui = *g.ui;
        g.func->mainSword->transform().setLocalScale({2, 2, 1});  // shakes must come back to this, not to 1
        ui.fireAnim = &marker(s, "fireAnim", false);
        ui.btnBuffBackImage = &s.createObject("btnBuffBackImage").addComponent<engine::Image>("buff off");
        ui.buffOn = "buff on";
        ui.buffOff = "buff off";
        ui.imgBtnAutoHammering = &s.createObject("imgBtnAutoHammering").addComponent<engine::Image>();
        ui.listBtnAuto = {"auto on", "auto off"};
        ui.txtRemainAdsTime = label(s, "txtRemainAdsTime");
        ui.txtRemainAdsTime->gameObject().setActive(false);
        ui.muyanBackPanal = &marker(s, "muyanBackPanal", true);

        for (int i = 0; i < kSkillRows; ++i) {
            engine::GameObject& row = s.createObject("skill row " + std::to_string(i));
            s.createObject("icon", &row).addComponent<engine::Image>();
            for (const char* child : {"level", "name", "desc", "price"}) label(s, child, &row);
            ui.listSkillItem.push_back(&row);
            // Icon names count from 1 while rows count from 0, so row 0 gets "skill icon/1".
            ui.listSkillImage.push_back("skill icon/" + std::to_string(i + 1));
        }
        for (int i = 0; i < kSwordCells; ++i) {
            engine::GameObject& cell = s.createObject("sword cell " + std::to_string(i));
            engine::GameObject& frame = s.createObject("frame", &cell);
            // The picture starts hidden and the lock is left shown, so a test can see either one
            // being switched.
            s.createObject("picture", &frame).setActive(false);
            s.createObject("lock", &cell);
            ui.listSwordItem.push_back(&cell);
        }
        ui.txtSwordDetailName = label(s, "txtSwordDetailName");
        ui.imgSwordDetailImage = &s.createObject("imgSwordDetailImage").addComponent<engine::Image>();
        ui.txtSwordDetailDesc = label(s, "txtSwordDetailDesc");

        ui.raidSwordsParent = &s.createObject("raidSwordsParent");
        // Named from 1: the child at index 0 is "raid sword 1". The bosses below are numbered the
        // same way.
        for (int i = 0; i < kSwordCells; ++i) s.createObject("raid sword " + std::to_string(i + 1), ui.raidSwordsParent);
        ui.txtMonsterName = label(s, "txtMonsterName");
        ui.txtMonsterStatus = label(s, "txtMonsterStatus");
        ui.imgRemainMonsterHpFill = &s.createObject("imgRemainMonsterHpFill").addComponent<engine::Image>();
        ui.imgRemainHammeringFill = &s.createObject("imgRemainHammeringFill").addComponent<engine::Image>();
        for (int i = 0; i < kBosses; ++i) ui.listBossObjects.push_back(&s.createObject("boss " + std::to_string(i + 1)));
        ui.txtBadgeAmount = label(s, "txtBadgeAmount");
        ui.badgeSet = &marker(s, "badgeSet", true);
        ui.infinityIcon = &marker(s, "infinityIcon", true);
        ui.roadmap = &marker(s, "roadmap", false);

        // Every page starts shown, so a switch's hides are visible; 3 and 7…12 are no switch's.
        for (int i = 0; i < kPageCount; ++i)
            g.func->pages.push_back(&s.createObject("page " + std::to_string(i)).addComponent<engine::UiElement>(
                "page " + std::to_string(i)));
    }
};

}  // namespace shelltest

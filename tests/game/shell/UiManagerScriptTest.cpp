/*
 * Checks what the HUD writes to its labels, images and objects when a refresh is asked for. The
 * usual course of a test is to build a fresh ShellTestScene, put values straight into g.data, call
 * a refresh on g.ui and read back texts, sprite names, fill amounts and active flags.
 * PageLoadUiRefresh takes a code that picks the part of the screen to rewrite, so data has to be
 * set before the call. Several tests refresh twice on one scene, to tell what a later refresh
 * resets from what it leaves alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "engine/core/Operations.h"
#include "tests/game/shell/ShellTestScene.h"

namespace {

using shelltest::ShellTestScene;

// No refresh is called here, so the texts are those left by building the scene. The ForgeHud code
// would fill the sword and defense lines, so their being empty shows that start-up does not run
// it.
TEST(HudTest, StartUpWritesTheCountersAndPowerLinesButNotTheForgeHud) {
    ShellTestScene g;
    EXPECT_EQ(g.text("txtMedalAmount"), "0");
    EXPECT_EQ(g.text("txtGemAmount"), "0");
    EXPECT_EQ(g.text("txtManualHammeringPower"), "Manual Hammering Power : 1");
    EXPECT_EQ(g.text("txtAutoHammeringPower"), "Auto Hammering Power : 1");
    EXPECT_EQ(g.text("txtSwordLvAndName"), "");
    EXPECT_EQ(g.text("txtAttackDamage"), "");
}

TEST(HudTest, CountersShowZeroAndThousandsSeparators) {
    struct Case {
        uint64_t value;
        const char* shown;
    };
    // The largest uint64_t lies above the signed 64-bit range and has more digits than a double
    // holds exactly, so formatting through either type would change the text. Zero has to print as
    // a digit and not as an empty label.
    for (const Case& c : {Case{0, "0"}, Case{1234567, "1,234,567"},
                          Case{std::numeric_limits<uint64_t>::max(), "18,446,744,073,709,551,615"}}) {
        ShellTestScene g;
        g.data->setGoldMedal_new(c.value);
        g.data->setGem(c.value);
        // Goes through the Operations service by name, with the code as an argument, where the
        // other tests call g.ui directly. Code 10 rewrites the medal and gem counters.
        g.runtime.service<engine::Operations>().call("UiManagerScript.PageLoadUiRefresh", {10});
        EXPECT_EQ(g.text("txtMedalAmount"), c.shown);
        EXPECT_EQ(g.text("txtGemAmount"), c.shown);
    }
}

TEST(HudTest, ForgeHudShowsTheSwordTheIntervalAndTheRemainingHammering) {
    ShellTestScene g;
    g.data->setUserSwordId(3);
    g.data->setUserSwordLv(2);
    g.data->setUserSkillID_03Lv(5);
    g.data->setIsAutoHammering(true);
    g.data->setAttackDamage(1234);
    g.data->setRemainHammeringCount(121);
    g.ui->PageLoadUiRefresh(game::refresh::ForgeHud);

    EXPECT_EQ(g.ui->imgWorldMainSwordImage->sprite(), "sword origin/3");
    // The interval depends on the level of skill 03: 2.00 at level 0, as checked further down, and
    // 0.1 less per level, so 2.00 - 5 × 0.1 = 1.50.
    EXPECT_EQ(g.text("txtAutoSecTerm"), "1.50/sec");
    EXPECT_EQ(g.ui->imgBtnAutoHammering->sprite(), "auto on");
    EXPECT_EQ(g.text("txtSwordLvAndName"), "+2 평범한 금속 방패");
    EXPECT_EQ(g.text("txtAttackDamage"), "Defense Power : 1,234");
    // Sword 3 at level 2 needs 220 + 2 × 11.
    EXPECT_EQ(g.text("txtHammeringStatus"), "121 / 242");
    // The fill is the remaining count over the sword's total: 121 / 242 = 0.5.
    EXPECT_FLOAT_EQ(g.ui->imgRemainHammeringFill->fillAmount(), 0.5f);

    // A second refresh on the same scene covers the way back to the off sprite and the base
    // interval. The total stays 242, since neither the sword nor its level has changed.
    g.data->setIsAutoHammering(false);
    g.data->setUserSkillID_03Lv(0);
    g.data->setRemainHammeringCount(0);
    g.ui->PageLoadUiRefresh(game::refresh::ForgeHud);
    EXPECT_EQ(g.ui->imgBtnAutoHammering->sprite(), "auto off");
    EXPECT_EQ(g.text("txtAutoSecTerm"), "2.00/sec");
    EXPECT_EQ(g.text("txtHammeringStatus"), "0 / 242");
}

TEST(HudTest, BuffMarkerSwitchesOnlyWhenTheBuffChanges) {
    ShellTestScene g;
    g.data->isRemainAdsBuffTime = true;
    // The buffed value is held apart from the plain attack damage. The line shows this 20 while
    // the buff runs and 10 once it has ended, although the test never resets the display value.
    g.data->setAttackDamage_uiDisplay(20);
    g.ui->PageLoadUiRefresh(game::refresh::ForgeHud);
    EXPECT_TRUE(g.active("fireAnim"));
    EXPECT_EQ(g.ui->btnBuffBackImage->sprite(), "buff on");
    EXPECT_EQ(g.text("txtAttackDamage"), "Defense Power : 20<color=red> (Buff)</color>");

    // A second refresh during the buff leaves the marker alone.
    g.ui->btnBuffBackImage->setSprite("pressed look");
    g.ui->PageLoadUiRefresh(game::refresh::ForgeHud);
    EXPECT_TRUE(g.active("fireAnim"));
    EXPECT_EQ(g.ui->btnBuffBackImage->sprite(), "pressed look");

    // The hand-set sprite is still in place here, so "buff off" shows that the end of the buff
    // does write the marker again.
    g.data->isRemainAdsBuffTime = false;
    g.ui->PageLoadUiRefresh(game::refresh::ForgeHud);
    EXPECT_FALSE(g.active("fireAnim"));
    EXPECT_EQ(g.ui->btnBuffBackImage->sprite(), "buff off");
    EXPECT_EQ(g.text("txtAttackDamage"), "Defense Power : 10");
}

TEST(HudTest, PowerLinesFollowSpirit2AndTheBuff) {
    struct Case {
        bool spirit2, buff;
        const char* manual;
        const char* automatic;
    };
    // Without the buff a line shows the stored power plus the skill level, 1230 + 4 = 1234, and
    // spirit 2 doubles that to 2468. With the buff it shows the _uiDisplay value as it stands,
    // with neither the level nor the doubling applied on top. Separators and the space before
    // "(Ridav)" differ between the cases, and the comparison is exact, so a change of format has
    // to be made here too.
    const Case cases[] = {
        {false, false, "Manual Hammering Power : 1234", "Auto Hammering Power : 1,234"},
        {true, false, "Manual Hammering Power : 2468<color=yellow> (Ridav)</color>",
         "Auto Hammering Power : 2,468<color=yellow> (Ridav)</color>"},
        {false, true, "Manual Hammering Power : 12,345<color=red> (Buff)</color>",
         "Auto Hammering Power : 6,789<color=red> (Buff)</color>"},
        {true, true, "Manual Hammering Power : 12,345<color=red> (Buff)</color><color=yellow>(Ridav)</color>",
         "Auto Hammering Power : 6,789<color=red> (Buff)</color><color=yellow>(Ridav)</color>"},
    };
    for (const Case& c : cases) {
        ShellTestScene g;
        // Skill 01 adds to the manual power and skill 05 to the automatic one. Both pairs use the
        // same numbers, so the two lines differ only in their format until the buff brings in the
        // display values.
        g.data->setManualHammering(1230);
        g.data->setUserSkillID_01Lv(4);
        g.data->setAutoHammering(1230);
        g.data->setUserSkillID_05Lv(4);
        g.data->setManualHammering_uiDisplay(12345);
        g.data->setAutoHammering_uiDisplay(6789);
        // Gives the defense line a value to show, so that its empty text below means the line was
        // not written.
        g.data->setAttackDamage(77);
        g.data->setIsBuySpirit_2(c.spirit2);
        g.data->isRemainAdsBuffTime = c.buff;
        g.ui->PageLoadUiRefresh(game::refresh::PowerLines);
        EXPECT_EQ(g.text("txtManualHammeringPower"), c.manual);
        EXPECT_EQ(g.text("txtAutoHammeringPower"), c.automatic);
        EXPECT_FALSE(g.active("muyanBackPanal"));  // spirit 2 does not act without its companion
        EXPECT_EQ(g.text("txtAttackDamage"), "");   // code 11 leaves the defense line alone
    }
}

// BuffOnlyUiRefresh writes the same labels as the other refreshes but in its own format: no
// thousands separators, and an orange spirit tag that turns yellow during the buff. Owning spirit
// 2 adds only the tag, so 1230 + 4 stays 1234 where the PowerLines code would show 2468.
TEST(HudTest, BuffOnlyRefreshShowsPlainNumbersWithoutTheSpiritFactor) {
    ShellTestScene g;
    g.data->setManualHammering(1230);
    g.data->setUserSkillID_01Lv(4);
    g.data->setAutoHammering(3);
    g.data->setAttackDamage(5000);
    g.data->setIsBuySpirit_2(true);
    g.ui->BuffOnlyUiRefresh();
    EXPECT_EQ(g.text("txtManualHammeringPower"), "Manual Hammering Power : 1234<color=orange> (Ridav)</color>");
    EXPECT_EQ(g.text("txtAutoHammeringPower"), "Auto Hammering Power : 3<color=orange> (Ridav)</color>");
    EXPECT_EQ(g.text("txtAttackDamage"), "Defense Power : 5000");

    g.data->isRemainAdsBuffTime = true;
    g.data->setManualHammering_uiDisplay(12345);
    g.ui->BuffOnlyUiRefresh();
    EXPECT_EQ(g.text("txtManualHammeringPower"),
              "Manual Hammering Power : 12345<color=red> (Buff)</color><color=yellow> (Ridav)</color>");
}

TEST(HudTest, SkillRowsShowLevelPriceAndCurrentValue) {
    ShellTestScene g;
    // Rows count from 0 and skill numbers from 1, so row 4 belongs to skill 05. Changing the base
    // price before the refresh shows that the price is worked out from the table's current
    // contents.
    g.tables->listSkillStringData[4].skillPrice = 15;
    g.data->setUserSkillID_02Lv(7);
    g.data->setUserSkillID_03Lv(3);
    g.data->setUserSkillID_05Lv(7);
    g.ui->PageLoadUiRefresh(game::refresh::SkillRows);

    EXPECT_EQ(g.ui->listSkillItem[1]->child(0)->getComponent<engine::Image>()->sprite(), "skill icon/2");
    EXPECT_EQ(g.skillText(1, 2), "행운의 촉");
    EXPECT_EQ(g.skillText(1, 1), "LV.07");
    EXPECT_EQ(g.skillText(1, 4), "170");  // 100 + 7 × 10
    EXPECT_EQ(g.skillText(4, 4), "22");   // 15 + 7 × 1
    // The description is the table's text followed by a value worked out from the level. Skill 02
    // at level 7 gives 2 + 7 × 0.5 = 5.5, skill 03 at level 3 gives 2.0 - 3 × 0.1 = 1.7, and skill
    // 05 at level 7 gives 1 + 7 = 8.
    EXPECT_EQ(g.skillText(1, 3), g.tables->listSkillStringData[1].desc +
                                     "현재 확률 5.5%\r\n<color=yellow>레벨 업 시 +0.5% 증가</color>");
    EXPECT_EQ(g.skillText(2, 3), g.tables->listSkillStringData[2].desc +
                                     "현재 자동터치 속도 1.7s\r\n<color=yellow>레벨 업 시 -0.1s 감소</color>");
    EXPECT_EQ(g.skillText(4, 3), g.tables->listSkillStringData[4].desc +
                                     "현재 터치당 8\r\n<color=yellow>레벨 업 시 +1 증가</color>");
    // This skill's level was never set: level 0 is still padded to two digits, and the price is
    // the base price with nothing added.
    EXPECT_EQ(g.skillText(0, 1), "LV.00");
    EXPECT_EQ(g.skillText(0, 4), "10");
}

TEST(HudTest, SwordBookUnlocksCellsUpToTheCurrentSwordOnly) {
    ShellTestScene g;
    g.swordCellPicture(4).setActive(true);  // whatever the cells past the sword show stays
    g.data->setUserSwordId(3);
    g.ui->PageLoadUiRefresh(game::refresh::SwordBook);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(g.swordCellPicture(i).activeSelf()) << i;
        EXPECT_FALSE(g.swordCellLock(i).activeSelf()) << i;
    }
    // Cells count from 0, so sword 3 opens cells 0 to 2 and cell 3 is the first one still locked.
    // Cell 4 keeps the picture switched on above, which shows that the refresh does not lock later
    // cells again but leaves them untouched.
    EXPECT_FALSE(g.swordCellPicture(3).activeSelf());
    EXPECT_TRUE(g.swordCellLock(3).activeSelf());
    EXPECT_TRUE(g.swordCellPicture(4).activeSelf());
    EXPECT_TRUE(g.swordCellLock(4).activeSelf());
}

TEST(HudTest, SwordDetailShowsTheEntryAndOnlyLogsAFailure) {
    ShellTestScene g;
    // The entry shown is picked by bookDetailTossIndex, which counts from 0. Left at its starting
    // value it gives the first sword.
    g.ui->PageLoadUiRefresh(game::refresh::SwordDetail);
    const game::SwordStringData& first = g.tables->listSwordStringData[0];
    EXPECT_EQ(g.text("txtSwordDetailName"), first.name);
    EXPECT_EQ(g.ui->imgSwordDetailImage->sprite(), "sword origin/1");
    EXPECT_EQ(g.text("txtSwordDetailDesc"),
              "Defense Power : 10\r\nNeed Hammering Count : 110\r\nMax Level : 5\r\n↓↓ Story ↓↓\r\n" + first.story);
    // The last sword's cap is the forge's 999, not its table row's 9,999.
    g.func->bookDetailTossIndex = 42;
    g.ui->PageLoadUiRefresh(game::refresh::SwordDetail);
    EXPECT_NE(g.text("txtSwordDetailDesc").find("\r\nMax Level : 999\r\n"), std::string::npos);

    // With the table emptied the lookup has no row to read. The refresh has to survive that, leave
    // the hand-set name in place and report the failure in the log.
    g.ui->txtSwordDetailName->setText("kept");
    g.tables->listSwordStringData.clear();
    g.ui->PageLoadUiRefresh(game::refresh::SwordDetail);
    EXPECT_EQ(g.text("txtSwordDetailName"), "kept");
    bool loggedFailure = false;
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test that leaves the rest of the message open.
    for (const std::string& line : g.log) loggedFailure |= line.rfind("1012 8 error : ", 0) == 0;
    EXPECT_TRUE(loggedFailure);
}

TEST(HudTest, RaidPageShowsTheSwordsLeftBehindAndTheStageBoss) {
    struct Case {
        int swordId;
        int activeSwords;
    };
    // The swords left behind are those before the current one, swordId - 1 of them: none for sword
    // 1, two for sword 3. The loop below goes through all the cells, so one switched on too many
    // fails as well.
    for (const Case& c : {Case{1, 0}, Case{3, 2}}) {
        ShellTestScene g;
        g.data->setUserSwordId(c.swordId);
        g.data->setCurrentStageId(2);
        g.data->setRemainMonsterHp(4000);
        g.ui->PageLoadUiRefresh(game::refresh::RaidPage);
        for (int i = 0; i < shelltest::kSwordCells; ++i)
            EXPECT_EQ(g.ui->raidSwordsParent->child(i)->activeSelf(), i < c.activeSwords) << c.swordId << " " << i;

        EXPECT_EQ(g.text("txtMonsterName"), "< 2단계 >\r\n타락 드워프 바바린");
        EXPECT_EQ(g.text("txtMonsterStatus"), "4,000 / 10,000");
        // 4,000 hit points left of the stage's 10,000 give 0.4.
        EXPECT_FLOAT_EQ(g.ui->imgRemainMonsterHpFill->fillAmount(), 0.4f);
        EXPECT_FALSE(g.active("boss 1"));
        EXPECT_TRUE(g.active("boss 2"));
        EXPECT_FALSE(g.active("boss 3"));
        EXPECT_EQ(g.ui->currentBossObject, &g.object("boss 2"));
        EXPECT_FALSE(g.active("infinityIcon"));
        EXPECT_FALSE(g.active("badgeSet"));
        EXPECT_TRUE(g.active("roadmap"));
    }
}

TEST(HudTest, EndlessRaidShowsTheTotalDamageAndBadges) {
    ShellTestScene g;
    g.data->setIsInfinityRaid(true);
    g.data->setCurrentStageId(31);
    g.data->setInfinityBadge(3);
    // Starts the bar full, so that the 0 checked below must have been written by the refresh.
    g.ui->imgRemainMonsterHpFill->setFillAmount(1);
    g.ui->PageLoadUiRefresh(game::refresh::RaidPage);
    EXPECT_EQ(g.text("txtMonsterName"),
              "<size=19>< 무한 단계 ></size>\r\n인피니티 큐브\r\n<color=red><size=13>(누적 데미지가 랭킹에 반영될 예정입니다)</size></color>");
    EXPECT_EQ(g.text("txtMonsterStatus"), "0");
    EXPECT_EQ(g.text("txtBadgeAmount"), "3");
    EXPECT_EQ(g.ui->imgRemainMonsterHpFill->fillAmount(), 0);
    EXPECT_TRUE(g.active("infinityIcon"));
    EXPECT_TRUE(g.active("badgeSet"));
    for (const char* boss : {"boss 1", "boss 2", "boss 3"}) EXPECT_FALSE(g.active(boss)) << boss;

    // The running total has a refresh of its own, which updates the status line without another
    // RaidPage refresh.
    g.data->setInfinityTotalDamage(1234567);
    g.ui->InfinityJustTotalDamRefresh();
    EXPECT_EQ(g.text("txtMonsterStatus"), "1,234,567");
}

TEST(HudTest, BugInitClampsTheRemainingHammeringToTheSwordsTotal) {
    ShellTestScene g;
    g.data->setUserSwordLv(3);  // sword 1 at level 3 needs 125
    // 500 is above the total and is cut down to 125, while the 60 below is under it and stays. The
    // clamp only lowers the count, so hammering in progress is not lost.
    g.data->setRemainHammeringCount(500);
    g.ui->BugInit();
    EXPECT_EQ(g.data->remainHammeringCount(), 125u);
    g.data->setRemainHammeringCount(60);
    g.ui->BugInit();
    EXPECT_EQ(g.data->remainHammeringCount(), 60u);
}

TEST(HudTest, RemainingBuffLabelShowsOnlyOnTheForgeWithNoPopup) {
    struct Case {
        int seconds;
        const char* shown;
    };
    // Hours appear only when there are some, minutes are not padded and seconds take two digits:
    // 545 = 9 × 60 + 5, and 3783 = 3600 + 3 × 60 + 3.
    for (const Case& c : {Case{545, "9m05s"}, Case{3783, "1h3m03s"}, Case{59, "0m59s"}}) {
        ShellTestScene g;
        g.data->isRemainAdsBuffTime = true;
        g.data->remainDateTime = std::chrono::seconds(c.seconds);
        g.ui->RefreshDisplayRemainDateTime();
        EXPECT_TRUE(g.active("txtRemainAdsTime"));
        EXPECT_EQ(g.text("txtRemainAdsTime"), c.shown);
    }

    ShellTestScene g;
    g.data->isRemainAdsBuffTime = true;
    g.data->remainDateTime = std::chrono::seconds(545);
    g.pages->OpenPopupCountChange(1);
    g.ui->RefreshDisplayRemainDateTime();
    EXPECT_FALSE(g.active("txtRemainAdsTime"));  // a popup is open: left as it was
    // The popup is closed before the page changes, so that the next check depends on the page
    // alone.
    g.pages->OpenPopupCountChange(-1);
    g.func->currentPage = game::Func::PAGE::RAID;
    g.ui->RefreshDisplayRemainDateTime();
    EXPECT_FALSE(g.active("txtRemainAdsTime"));

    g.func->currentPage = game::Func::PAGE::REINFORCE;
    g.ui->RefreshDisplayRemainDateTime();
    EXPECT_TRUE(g.active("txtRemainAdsTime"));
    // The label is showing at this point, so this checks that the end of the buff switches it off.
    g.data->isRemainAdsBuffTime = false;
    g.ui->RefreshDisplayRemainDateTime();
    EXPECT_FALSE(g.active("txtRemainAdsTime"));
}

TEST(HudTest, StoredIdsOutsideTheTablesShowTheNearestRow) {
    ShellTestScene g;
    g.data->setCurrentStageId(40);  // reads as the endless raid's stage, the last there is
    g.ui->RemainMonsterHpRefresh();
    EXPECT_EQ(g.text("txtMonsterName"), "< 31단계 >\r\n" + g.tables->listMonsterStringData.back().name);

    // Sword ids start at 1, so 0 falls below the table and is read as the first row, for the name
    // and the picture alike. The level is still shown as stored, and the refresh completes with a
    // warning in the log.
    g.data->setUserSwordId(0);
    g.ui->PageLoadUiRefresh(game::refresh::ForgeHud);
    EXPECT_EQ(g.text("txtSwordLvAndName"), "+0 " + g.tables->listSwordStringData.front().name);
    EXPECT_EQ(g.ui->imgWorldMainSwordImage->sprite(), "sword origin/1");
    bool warned = false;
    for (const std::string& line : g.log) warned |= line.rfind("warning: ", 0) == 0;
    EXPECT_TRUE(warned);
}

// Every label's text and every object's activity, to see that a refresh changed nothing.
std::vector<std::string> snapshot(const ShellTestScene& g) {
    // Entries follow the order of the roots, each root's texts before its own on or off state. Two
    // snapshots are therefore equal only if the number and order of the entries match as well.
    std::vector<std::string> state;
    for (auto& root : g.runtime.scene().roots()) {
        for (auto* text : root->getComponentsInChildren<engine::Text>(true)) state.push_back(text->text());
        state.push_back(root->name() + (root->activeSelf() ? " on" : " off"));
    }
    return state;
}

TEST(HudTest, CodesWithoutARefreshChangeNothing) {
    ShellTestScene g;
    // These codes run first, and 30 frames pass, so that whatever they set going is already part
    // of the first snapshot and is not put down to the codes tested below.
    for (int code : {0, 1, 2, 6}) g.ui->PageLoadUiRefresh(code);
    g.frames(30);
    const std::vector<std::string> before = snapshot(g);
    // Emptied so that the log can be compared as a whole: nothing for 4, 7 and 8, then exactly one
    // line for 9.
    g.log.clear();
    for (int code : {4, 7, 8}) g.ui->PageLoadUiRefresh(code);
    EXPECT_TRUE(g.log.empty());
    g.ui->PageLoadUiRefresh(9);
    EXPECT_EQ(g.log, std::vector<std::string>{"Switch Default"});
    EXPECT_EQ(snapshot(g), before);
}

}  // namespace

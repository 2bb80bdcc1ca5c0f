/*
 * Exercises saving game progress to a cloud service under a key and restoring it elsewhere, from
 * button click to HTTP exchange to stored values. One test starts the real service as a child
 * process; others put a LoopbackServer with a canned answer, or a closed port, in its place.
 * Device builds the game scene with the cloud component and its UI. A test calls the component's
 * click methods, lets settle() run frames until the transfer ends, then compares popups, labels
 * and whole snapshots of the store. A restore takes two steps: the load only offers the record,
 * and the confirm click writes it.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElement.h"
#include "game/cloud/DataConverter.h"
#include "game/cloud/DataSaveAndLoad.h"
#include "game/cloud/NetWorkSaveLoadManager.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/game/GameTestScene.h"
#include "tests/support/ScratchDir.h"

namespace game {
// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of
// DataConverter. A failed comparison of two records then prints both as JSON instead of raw bytes.
void PrintTo(const DataConverter& record, std::ostream* out) { *out << record.toJson(); }
}  // namespace game

using engine::SettingsStore;
using game::DataConverter;
using nettest::httpAnswer;
using nettest::LoopbackServer;

namespace {

// The largest value a uint64 member can hold. A double cannot represent it, so it shows up a
// conversion that goes through floating point.
constexpr uint64_t kU64Max = std::numeric_limits<uint64_t>::max();

// The cloud-save service itself, on a free loopback port with a SQLite file of its own.
class CloudService {
public:
    // A path fixed at compile time wins over the environment variable. The variable may be unset,
    // which gives null, so a caller checks the result before it constructs a CloudService: the
    // constructor hands it straight to execl.
    static const char* binary() {
#ifdef ANVIL_CLOUD_BINARY
        return ANVIL_CLOUD_BINARY;
#else
        return std::getenv("ANVIL_CLOUD_BIN");
#endif
    }

    // Starts the service with port 0, so the system picks a free port, then blocks on its log
    // until it names that port. If the pipe fails, or the log ends before the port is named, url_
    // stays empty, and the test has to assert on url() before using it.
    CloudService() {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return;
        const std::string database = "sqlite:" + (dir_ / "records.db").string();
        pid_ = fork();
        if (pid_ == 0) {
            // Its log goes to the pipe only: a test's output must not wait on the service.
            dup2(pipeEnds[1], STDERR_FILENO);
            dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
            close(pipeEnds[0]);
            execl(binary(), binary(), "--listen", "127.0.0.1:0", "--database", database.c_str(), nullptr);
            // Reached only when execl fails. _exit skips the exit handlers and buffered output
            // that fork copied from the test process, which would otherwise run or be written
            // twice.
            _exit(127);
        }
        // The parent has to drop its own copy of the write end. While it stayed open, fgets below
        // would never see end of file if the service died early, and the test would block for
        // good.
        close(pipeEnds[1]);
        log_ = fdopen(pipeEnds[0], "r");
        // The service names its port once it listens.
        char line[512];
        while (fgets(line, sizeof line, log_)) {
            const std::string text = line;
            const auto at = text.find("listening on 127.0.0.1:");
            if (at == std::string::npos) continue;
            url_ = "http://127.0.0.1:" + std::to_string(std::stoi(text.substr(at + 23)));
            break;
        }
    }
    ~CloudService() {
        // Both -1 values, never forked and fork failed, must be kept away from kill(), where a pid
        // of -1 addresses every process the user may signal.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Waiting reaps the child and makes sure it has ended before dir_, which holds its
            // database file, is destroyed after this body.
            waitpid(pid_, nullptr, 0);
        }
        if (log_) fclose(log_);
    }
    const std::string& url() const { return url_; }

private:
    testsupport::ScratchDir dir_;
    pid_t pid_ = -1;
    FILE* log_ = nullptr;
    std::string url_;
};

// Every value the store holds, by key.
SettingsStore::Values snapshot(const SettingsStore& store) {
    SettingsStore::Values all;
    // The result of find() is dereferenced without a check, because each key has just come from
    // keys() of the same store.
    for (const std::string& key : store.keys()) all.emplace(key, *store.find(key));
    return all;
}

// Keeps what every commit made durable, so that a test can see each state a crash could leave.
class RecordingStore final : public SettingsStore {
public:
    // Oldest first. A commit that changes nothing adds no entry, so neighbours always differ and
    // back() is the latest committed state.
    std::vector<Values> commits;
    // Only records: the base class's commit is not called.
    void commit() override {
        Values now = snapshot(*this);
        if (commits.empty() || commits.back() != now) commits.push_back(std::move(now));
    }
};

// Set by the scene builder, which runs inside GameTestScene's constructor: a base made first.
struct CloudParts {
    // Points into the current scene and is replaced at each build. After a restart, read it from
    // the Device again; a pointer copied before the restart belongs to the old scene.
    game::DataSaveAndLoad* cloud = nullptr;
    int builds = 0;  // how often the scene was built: a restart builds it again
};

// The game scene with the cloud save's component and the UI it drives.
struct Device : CloudParts, gametest::GameTestScene {
    // CloudParts comes first in the base list because the builder writes to it while GameTestScene
    // is being constructed. In the other order, its member initialisers would run afterwards and
    // set cloud back to null and builds to 0. The host is set once the scene exists, since the
    // service that holds it is reached through the runtime.
    explicit Device(const std::string& host)
        : GameTestScene([this](engine::Scene& s, GameTestScene&) { buildCloud(s); }) {
        setHost(host);
    }
    void setHost(const std::string& host) { runtime.service<game::Util::NetWorkSaveLoadManager>().HOST = host; }

    // Frames until no transfer is in flight, as the driver's settle runs them.
    void settle() {
        auto& http = runtime.service<engine::HttpClient>();
        // The limit is wall-clock time, since transfers run in real time while game time moves
        // only with the frames run here. A transfer that never ends fails the assertion below
        // after 10 seconds instead of hanging the test run.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (http.transfersInFlight() > 0 && std::chrono::steady_clock::now() < until) {
            http.waitForActivity(16);
            frames(1);
        }
        // ASSERT leaves only this function, not the calling test, so the caller's own checks still
        // run after a timeout here.
        ASSERT_EQ(http.transfersInFlight(), 0);
    }
    std::vector<std::string> keys() const { return runtime.store().keys(); }
    SettingsStore::Values values() const { return snapshot(runtime.store()); }
    bool shown(engine::UiElement* popup) const { return popup->gameObject().activeSelf(); }

private:
    // Runs once during construction and again at each restart, creating fresh objects each time.
    // Widget state from before a restart is therefore gone, and what a test sees afterwards was
    // derived anew from the stored data.
    void buildCloud(engine::Scene& s) {
        ++builds;
        engine::GameObject& root = s.createObject("Cloud");
        cloud = &root.addComponent<game::DataSaveAndLoad>();
        const auto button = [&](const char* name) {
            return &s.createObject(name, &root).addComponent<engine::Button>();
        };
        const auto popup = [&](const char* name) {
            engine::GameObject& o = s.createObject(name, &root);
            auto* element = &o.addComponent<engine::UiElement>(name);
            element->duration = 0;
            // Popups start hidden, so a later true from shown() means the component opened that
            // one.
            o.setActive(false);
            return element;
        };
        const auto text = [&](const char* name) { return &s.createObject(name, &root).addComponent<engine::Text>(); };
        cloud->btnSaveData = button("btnSaveData");
        cloud->btnGameRefresh = button("btnGameRefresh");
        cloud->btnDataLoad = button("btnDataLoad");
        cloud->finalSavePopup = popup("finalSavePopup");
        cloud->finalLoadPopup = popup("finalLoadPopup");
        cloud->finalGameRefreshPopup = popup("finalGameRefreshPopup");
        cloud->finalErrorPopup = popup("finalErrorPopup");
        cloud->descRestartPopup = popup("descRestartPopup");
        cloud->txtTimer = text("txtTimer");
        cloud->txtKey = text("txtKey");
        cloud->txtSaveDataLabel = text("btnSaveData Text");
        cloud->txtDataLoadLabel = text("btnDataLoad Text");
        // The captions at rest. SaveAndLoadShowThatTheyAreWorkingWhileTheRequestRuns expects
        // exactly these two back once a request has ended.
        cloud->txtSaveDataLabel->setText("저장하기");
        cloud->txtDataLoadLabel->setText("불러오기");
        cloud->txtErrorTitle = text("finalErrorPopup Title");
        cloud->txtErrorMessage = text("finalErrorPopup Text");
        cloud->input = &s.createObject("input", &root).addComponent<engine::InputField>();
        cloud->restoreConfirmPopup = popup("restoreConfirmPopup");
        // The order is significant: the comparison test reads the cells by position as sword name,
        // tier with level, stage, medals and gems, once for each side.
        for (const char* row : {"Shield", "Tier", "Stage", "Medals", "Gems"}) {
            cloud->txtDeviceSide.push_back(text(("Restore Device " + std::string(row)).c_str()));
            cloud->txtCloudSide.push_back(text(("Restore Cloud " + std::string(row)).c_str()));
        }
        cloud->btnBringBack = button("Option Cloud Bring Back");
        cloud->bringBackPopup = popup("bringBackPopup");
    }
};

// Progress with every kind of member at its edges, and values outside the record beside it.
void playSomeGame(game::DataManager& data) {
    data.setIsInfinityRaid(true);
    data.setInfinityBadge(3);
    data.setInfinityTotalDamage(kU64Max);
    data.setUserSwordId(12);
    data.setUserSwordLv(7);
    data.setIsBuySpirit_2(true);
    data.setIsBuyNoAd(true);
    data.setCurrentStageId(9);
    // One below the largest value, and like it not representable as a double, which would round it
    // up to 2^64.
    data.setGoldMedal_new(kU64Max - 1);
    data.setGem(1);
    data.setRemainMonsterHp(0);
    // This is 2^53 + 1. A double would store it as 9007199254740992, so a JSON path through double
    // would lose one and the restored record would differ.
    data.setRemainHammeringCount(9'007'199'254'740'993ULL);  // not a double
    data.setPotion_03(4);
    data.setUserSkillID_05Lv(9);
    data.setCurrentCreatureLv(3);
    data.setCurrentLvGetMedalInRequireAmount(kU64Max);
    // A negative remainder is past its end, and the record carries it as 0.
    data.setCreatureHatchingRemainSec(-5);
    // This option and the tutorial flag below are not members of the record. Both differ from a
    // fresh game's values, so the save test can tell that the wipe reset them.
    data.setIsOnBgmSound(false);
    data.setIsSkipTutorial(true);
}

std::string upper(std::string text) {
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char first.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

TEST(CloudClient, SaveShowsTheKeyAndRestartsThenTheKeyRestoresOnAnotherDevice) {
    if (!CloudService::binary()) GTEST_SKIP() << "no anvil-cloud binary (set ANVIL_CLOUD_BIN)";
    CloudService service;
    ASSERT_FALSE(service.url().empty()) << "the service did not start";

    Device first(service.url());
    playSomeGame(*first.data);
    // Taken before the click, because a successful save removes the progress from this device and
    // leaves nothing to compare with.
    const DataConverter saved(*first.data);
    first.cloud->ClickBtnFinalSave();
    first.settle();

    // The progress now lives only under the key.
    const std::string key = first.data->saveDataKey();
    // "_" is what saveDataKey() gives when no key is held.
    EXPECT_NE(key, "_");
    for (char c : key) EXPECT_FALSE(std::isupper(static_cast<unsigned char>(c)));
    // The whole store is compared, so any progress or option that survived the wipe fails here.
    EXPECT_EQ(first.keys(), std::vector<std::string>{"__saveDataKey"});
    // Shown in groups of five for reading.
    ASSERT_EQ(key.size(), 20u);
    const std::string grouped =
        key.substr(0, 5) + " " + key.substr(5, 5) + " " + key.substr(10, 5) + " " + key.substr(15);
    EXPECT_EQ(first.cloud->txtKey->text(), grouped);
    EXPECT_FALSE(first.cloud->btnSaveData->interactable());
    EXPECT_TRUE(first.cloud->btnGameRefresh->interactable());

    // 3, 2 and 1 for a second each, 0 for half a second, then the first scene afresh.
    EXPECT_TRUE(first.shown(first.cloud->descRestartPopup));
    EXPECT_EQ(first.cloud->txtTimer->text(), "3");
    // The digits 3, 2 and 1 take three seconds, so 3.2 lands within the half second that shows 0,
    // before the restart.
    first.seconds(3.2);
    EXPECT_EQ(first.cloud->txtTimer->text(), "0");
    EXPECT_EQ(first.builds, 1);
    // Brings the total to 3.6 seconds, just past the 3.5 at which the scene is rebuilt.
    first.seconds(0.4);
    ASSERT_EQ(first.builds, 2);
    EXPECT_EQ(first.runtime.timeScale(), 1);
    // The rebuilt scene finds the key still held in the store. It opens the popup that shows it
    // and keeps saving off, so that the held key stays on screen until the player wipes it.
    EXPECT_TRUE(first.shown(first.cloud->finalSavePopup));
    EXPECT_EQ(first.cloud->txtKey->text(), grouped);
    EXPECT_FALSE(first.cloud->btnSaveData->interactable());
    EXPECT_TRUE(first.cloud->btnGameRefresh->interactable());
    EXPECT_FALSE(first.data->isSkipTutorial());
    EXPECT_TRUE(first.data->isOnBgmSound());

    // Another device keeps its own options, tutorial flags and automatic hammering.
    Device second(service.url());
    // These settings lie outside the record, apart from the sword id, which must be overwritten:
    // 40 here becomes 12 after the restore.
    second.data->setIsOnEffectSound(false);
    second.data->setIsSkipTutorial_1113(true);
    second.data->setUserSwordId(40);
    second.data->setIsAutoHammering(true);
    // Typed the way a player might copy it: upper case, with the blanks between groups and some
    // around them. The load has to reduce this to the key as it was issued.
    second.cloud->input->setText("  " + upper(grouped) + " ");
    second.cloud->ClickBtnFinalLoad();
    // The guard drops as soon as the request is sent and blocks further clicks until the exchange
    // is dealt with.
    EXPECT_FALSE(second.cloud->canIClickButton);
    second.settle();
    // settle() only brings the record in and offers it; nothing is written before this click.
    second.cloud->ClickBtnRestoreConfirm();
    EXPECT_EQ(DataConverter(*second.data), saved);
    EXPECT_EQ(second.data->goldMedal_new(), kU64Max - 1);
    // The restoring device does not take over the key it typed. Holding none, it can save again
    // and has nothing to wipe, as the two button checks below confirm.
    EXPECT_EQ(second.data->saveDataKey(), "_");
    EXPECT_FALSE(second.data->isOnEffectSound());
    EXPECT_TRUE(second.data->isSkipTutorial_1113());
    EXPECT_TRUE(second.data->isAutoHammering());
    EXPECT_TRUE(second.cloud->btnSaveData->interactable());
    EXPECT_FALSE(second.cloud->btnGameRefresh->interactable());
    second.seconds(3.6);
    EXPECT_EQ(second.builds, 2);
    // Read again after the restart, to show that the restored progress was stored and not just
    // held by the old scene.
    EXPECT_EQ(second.data->userSwordId(), 12);
    EXPECT_EQ(second.data->saveDataKey(), "_");
}

TEST(CloudClient, TheTypedKeyIsSentWithoutBlanksInLowerCaseAndAnEmptyOneSendsNothing) {
    // With a 404 each load ends in the error popup and never in a restore, so one device can serve
    // all the cases. The popup is closed at the end of each round for the next one.
    LoopbackServer server([](const nettest::Request&) { return httpAnswer(404, "no record under that key"); });
    Device device(server.url());
    const std::string longest(game::DataSaveAndLoad::kLongestKey, 'k');
    const std::string longestGrouped = game::DataSaveAndLoad::groupedKey(upper(longest));
    // The input limit must leave room for the blanks between groups. A key of n characters gains
    // (n - 1) / 5 of them, rounded down: 20 characters become 23.
    ASSERT_EQ(longestGrouped.size(), game::DataSaveAndLoad::kLongestTypedKey);
    const struct {
        std::string typed;
        std::string sent;  // empty: nothing is sent
    } cases[] = {
        {"  AbC12", "abc12"},
        {"E3DR WVQQ\tX7 ", "e3drwvqqx7"},  // grouped as shown, or copied with a tab
        {longestGrouped, longest},
        {"", ""},
        {" \t ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The server keeps its requests across the cases, so each case counts from here.
        const std::size_t before = server.requests().size();
        device.cloud->input->setText(c.typed);
        device.cloud->ClickBtnFinalLoad();
        device.settle();
        const auto requests = server.requests();
        if (c.sent.empty()) {
            EXPECT_EQ(requests.size(), before);
            // An input without a key must not leave the screen locked: no answer will ever come to
            // unlock it.
            EXPECT_TRUE(device.cloud->canIClickButton);
            EXPECT_TRUE(device.cloud->btnDataLoad->interactable());
            continue;
        }
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_TRUE(requests.back().head.starts_with("POST /Load "));
        EXPECT_EQ(requests.back().body, "package=com.hammeranvil.game&key=" + c.sent);
        device.cloud->FinalErrorPopup(false);
    }
}

TEST(CloudClient, KeysShowInGroupsOfFive) {
    using game::DataSaveAndLoad;
    EXPECT_EQ(DataSaveAndLoad::groupedKey("lwumdjgimvycwh3tk2tm"), "lwumd jgimv ycwh3 tk2tm");
    EXPECT_EQ(DataSaveAndLoad::groupedKey("abcdefg"), "abcde fg");
    // A key that fills its last group exactly gets no trailing blank.
    EXPECT_EQ(DataSaveAndLoad::groupedKey("abcde"), "abcde");
    // The marker for no key passes through unchanged.
    EXPECT_EQ(DataSaveAndLoad::groupedKey("_"), "_");
}

// The sword's attack is not in the record; the restored game shows the attack of the restored
// sword at once, not the fresh game's 10 until the next level-up.
TEST(CloudClient, ARestoreDerivesTheSwordsAttackFromTheRestoredSword) {
    // No request is sent from this device; it only plays and produces a record, so a closed
    // address will do.
    Device first(nettest::closedUrl());
    for (int i = 0; i < 12; ++i) first.func->SwordLevelUp();
    const uint64_t attack = first.data->attackDamage();
    // Guards the test itself: if the level-ups left the attack at the fresh game's 10, the final
    // comparison would hold even without any derivation.
    ASSERT_GT(attack, 10u);
    const std::string record = DataConverter(*first.data).toJson();
    // The handler captures record by reference. That holds because record is declared earlier and
    // so outlives the server.
    LoopbackServer server([&](const nettest::Request&) { return httpAnswer(200, record); });
    Device second(server.url());
    second.cloud->input->setText("somekey");
    second.cloud->ClickBtnFinalLoad();
    second.settle();
    second.cloud->ClickBtnRestoreConfirm();
    // A single frame is far short of the 3.5 second countdown, so the value checked next cannot
    // come from the rebuild at the restart.
    second.frames(1);
    EXPECT_EQ(second.data->attackDamage(), attack);
}

// What a failed exchange must leave: the store as it was, the error popup, no restart.
void expectNothingHappened(Device& device, const SettingsStore::Values& before) {
    EXPECT_EQ(device.values(), before);
    EXPECT_TRUE(device.shown(device.cloud->finalErrorPopup));
    // Longer than the 3.5 second countdown, so a restart begun by mistake would have happened by
    // now and raised builds to 2.
    device.seconds(4);
    EXPECT_EQ(device.builds, 1);
    EXPECT_FALSE(device.shown(device.cloud->descRestartPopup));
}

struct FailureCase {
    const char* name;
    std::string answer;  // raw; empty: the server hangs; "down": no server
};

// Each malformed record is a valid one with a single edit in its text, so only that edit can be
// the reason for refusing it. The edits rely on find() succeeding: if a member were renamed,
// find() would give npos and replace() would throw, rather than let a valid record pass as a
// broken one.
std::vector<FailureCase> loadFailures() {
    DataConverter valid;
    // A new game also starts with sword 1 and stage 1. With these set, the base record is
    // acceptable before it is edited.
    valid.userSwordId = 1;
    valid.currentStageId = 1;
    std::string missing = valid.toJson();
    // The 8 characters include the trailing comma, so what remains is still well-formed JSON that
    // merely lacks the member.
    missing.replace(missing.find("\"gem\":0,"), 8, "");
    std::string wrongType = valid.toJson();
    wrongType.replace(wrongType.find("\"isBuyNoAd\":false"), 17, "\"isBuyNoAd\":0");
    std::string outOfRange = valid.toJson();
    // 2147483648 is 2^31, one more than an int32 can hold. It must be refused, not wrapped to a
    // negative count.
    outOfRange.replace(outOfRange.find("\"potion_01\":0"), 13, "\"potion_01\":2147483648");
    std::string negative = valid.toJson();
    negative.replace(negative.find("\"gem\":0"), 7, "\"gem\":-1");
    return {{"down", "down"},
            {"status 500", httpAnswer(500, "")},
            {"unknown key", httpAnswer(404, "no record under that key")},
            {"hangs", ""},
            {"not JSON", httpAnswer(200, "<html>sorry</html>")},
            {"member missing", httpAnswer(200, missing)},
            {"wrong type", httpAnswer(200, wrongType)},
            {"int32 out of range", httpAnswer(200, outOfRange)},
            {"negative uint64", httpAnswer(200, negative)}};
}

std::unique_ptr<LoopbackServer> serverFor(const FailureCase& c) {
    // A null result stands for an unreachable server; callers then point the device at
    // closedUrl().
    if (c.answer == "down") return nullptr;
    // The handler keeps its own copy of the answer, since the case passed in may be a temporary
    // that is gone before the first request.
    return std::make_unique<LoopbackServer>([answer = c.answer](const nettest::Request&) { return answer; });
}

// Each failure the player can do something about says so: a key to check, a wait, the network.
TEST(CloudClient, EachFailureHasItsOwnMessage) {
    // head may carry extra header lines after the status, joined with \r\n, which is how the cases
    // below add Retry-After.
    const auto answer = [](const std::string& head) {
        return "HTTP/1.1 " + head + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    };
    // The wait is rounded up when shown in minutes, so the player is not told to return too early:
    // 6 stays 6 seconds, while 61 becomes 2 minutes. A 404 blames the key only on a load; on a
    // save no key was typed, so the general message appears.
    const struct {
        const char* name;
        bool save;
        std::string answer;  // "down": no server
        std::string title, message;
    } cases[] = {
        {"load, unreachable", false, "down", "통신 실패",
         "서버에 연결하지 못했어요.\n인터넷 연결을 확인하고 다시 시도해 주세요."},
        {"load, unknown key", false, answer("404 Not Found"), "보관 키 확인",
         "이 보관 키로 맡긴 진행을 찾지 못했어요.\n키를 다시 확인해 주세요."},
        {"load, too many, seconds", false, answer("429 Too Many Requests\r\nRetry-After: 6"), "잠시만요",
         "불러오기를 너무 여러 번 시도했어요.\n6초 후에 다시 시도해 주세요."},
        {"load, too many, minutes", false, answer("429 Too Many Requests\r\nRetry-After: 61"), "잠시만요",
         "불러오기를 너무 여러 번 시도했어요.\n2분 후에 다시 시도해 주세요."},
        {"load, too many, no wait named", false, answer("429 Too Many Requests"), "잠시만요",
         "불러오기를 너무 여러 번 시도했어요.\n잠시 후 다시 시도해 주세요."},
        {"load, refused", false, answer("503 Service Unavailable"), "통신 실패",
         "서버와 통신하지 못했어요.\n잠시 후 다시 시도해 주세요."},
        {"load, not a record", false, httpAnswer(200, "<html></html>"), "통신 실패",
         "서버와 통신하지 못했어요.\n잠시 후 다시 시도해 주세요."},
        {"save, unreachable", true, "down", "통신 실패",
         "서버에 연결하지 못했어요.\n인터넷 연결을 확인하고 다시 시도해 주세요."},
        {"save, refused", true, answer("404 Not Found"), "통신 실패",
         "서버와 통신하지 못했어요.\n잠시 후 다시 시도해 주세요."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto server = serverFor({c.name, c.answer});
        Device device(server ? server->url() : nettest::closedUrl());
        device.cloud->input->setText("somekey");
        if (c.save)
            device.cloud->ClickBtnFinalSave();
        else
            device.cloud->ClickBtnFinalLoad();
        device.settle();
        EXPECT_TRUE(device.shown(device.cloud->finalErrorPopup));
        EXPECT_EQ(device.cloud->txtErrorTitle->text(), c.title);
        EXPECT_EQ(device.cloud->txtErrorMessage->text(), c.message);
    }
}

// While a request runs its button says so, and says what it did once the answer is in.
TEST(CloudClient, SaveAndLoadShowThatTheyAreWorkingWhileTheRequestRuns) {
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "save" : "load");
        LoopbackServer server([](const nettest::Request&) { return std::string(); });  // hangs
        Device device(server.url());
        // The server never answers, so this limit ends the request after 300 ms, well inside the
        // 10 seconds that settle() allows.
        device.runtime.service<engine::HttpClient>().limits.totalTimeoutMs = 300;
        engine::Text* label = save ? device.cloud->txtSaveDataLabel : device.cloud->txtDataLoadLabel;
        device.cloud->input->setText("somekey");
        if (save)
            device.cloud->ClickBtnFinalSave();
        else
            device.cloud->ClickBtnFinalLoad();
        // Enough for the working state to appear while the request is still far from its timeout.
        device.frames(2);
        EXPECT_EQ(label->text(), save ? "저장 중…" : "불러오는 중…");
        EXPECT_FALSE((save ? device.cloud->btnSaveData : device.cloud->btnDataLoad)->interactable());
        device.settle();
        EXPECT_EQ(label->text(), save ? "저장하기" : "불러오기");
        EXPECT_TRUE((save ? device.cloud->btnSaveData : device.cloud->btnDataLoad)->interactable());
    }
}

TEST(CloudClient, AFailedLoadWritesNothingKeepsTheHeldKeyAndReArmsTheLoad) {
    for (const FailureCase& c : loadFailures()) {
        SCOPED_TRACE(c.name);
        const auto server = serverFor(c);
        Device device(server ? server->url() : nettest::closedUrl());
        device.runtime.service<engine::HttpClient>().limits.totalTimeoutMs = 300;
        playSomeGame(*device.data);
        // A held key keeps saving off, which lets the test tell the load button being armed again
        // from all buttons simply being enabled.
        device.data->setSaveDataKey("heldkey");
        device.frames(1);
        // Taken after a frame, so anything the frame itself writes is already included and cannot
        // be mistaken for a write by the load.
        const SettingsStore::Values before = device.values();
        device.cloud->input->setText("somekey");
        device.cloud->ClickBtnFinalLoad();
        device.settle();
        EXPECT_TRUE(device.cloud->canIClickButton);
        EXPECT_TRUE(device.cloud->btnDataLoad->interactable());
        EXPECT_FALSE(device.cloud->btnSaveData->interactable());
        expectNothingHappened(device, before);
    }
}

TEST(CloudClient, AFailedSaveLeavesTheProgressAndCanBeRetried) {
    // Status 200 alone does not make a save succeed: the body must also be usable as a key. Blank
    // text, an HTML page and 65 characters are all refused, because wiping the progress against
    // such an answer would leave the player with nothing to restore it by.
    const std::vector<FailureCase> cases{{"down", "down"},
                                         {"status 500", httpAnswer(500, "")},
                                         {"hangs", ""},
                                         {"blank key", httpAnswer(200, " \n")},
                                         {"a portal's page", httpAnswer(200, "<html><body>Sign in</body></html>")},
                                         {"a redirect", httpAnswer(302, "")},
                                         {"too long to type back", httpAnswer(200, std::string(65, 'k'))}};
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto server = serverFor(c);
        Device device(server ? server->url() : nettest::closedUrl());
        device.runtime.service<engine::HttpClient>().limits.totalTimeoutMs = 300;
        playSomeGame(*device.data);
        device.frames(1);
        const SettingsStore::Values before = device.values();
        device.cloud->ClickBtnFinalSave();
        device.settle();
        // No key is held after the failure, so saving must be possible again, unlike in the failed
        // load above.
        EXPECT_TRUE(device.cloud->btnSaveData->interactable());
        expectNothingHappened(device, before);
    }
}

TEST(CloudClient, AKeyOfTheLongestLengthIsKeptAndShownGrouped) {
    const std::string longest(game::DataSaveAndLoad::kLongestKey, 'k');
    // Answered in upper case to show that the received key is lowered before it is stored, just as
    // typed keys are before they are sent.
    LoopbackServer server([&](const nettest::Request&) { return httpAnswer(200, upper(longest)); });
    Device device(server.url());
    device.cloud->ClickBtnFinalSave();
    device.settle();
    EXPECT_EQ(device.data->saveDataKey(), longest);
    EXPECT_EQ(device.cloud->txtKey->text(), game::DataSaveAndLoad::groupedKey(longest));
}

TEST(CloudClient, ASecondSaveWhileOneRunsSendsNothing) {
    LoopbackServer server([](const nettest::Request&) { return httpAnswer(200, "key1"); });
    Device device(server.url());
    device.cloud->ClickBtnFinalSave();
    // No frame runs between the clicks, so the first request is still in flight and the second
    // click must be ignored.
    device.cloud->ClickBtnFinalSave();
    device.settle();
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(CloudClient, TheWipeClearsEverythingTheHeldKeyIncludedAndRestarts) {
    // The wipe works on the device alone, so an empty host is enough.
    Device device("");
    playSomeGame(*device.data);
    device.data->setSaveDataKey("heldkey");
    device.cloud->ClickBtnGameRefresh();
    EXPECT_TRUE(device.keys().empty());
    EXPECT_TRUE(device.shown(device.cloud->descRestartPopup));
    device.runtime.setTimeScale(0.05f);  // the countdown keeps scaled time; the restart resets it
    // At a scale of 0.05 the 3.5 second countdown takes 3.5 / 0.05 = 70 seconds of unscaled time;
    // the 0.2 is a margin.
    device.seconds(3.5 / 0.05 + 0.2);
    EXPECT_EQ(device.builds, 2);
    EXPECT_EQ(device.runtime.timeScale(), 1);
    EXPECT_EQ(device.data->saveDataKey(), "_");
    EXPECT_TRUE(device.cloud->btnSaveData->interactable());
}

// The record's 33 keys and their values in one state of the store.
SettingsStore::Values recordPart(const SettingsStore::Values& all) {
    // Built once, on first use, by writing a default record into an emptied store and listing the
    // keys that appear. deleteAll() removes what the scene stored at start-up, which would
    // otherwise be counted as part of the record.
    static const std::vector<std::string> recordKeys = [] {
        gametest::GameTestScene scene;
        scene.runtime.store().deleteAll();
        DataConverter().writeTo(*scene.data);
        return scene.runtime.store().keys();
    }();
    SettingsStore::Values part;
    // Keys that are absent are left out, so a partly written state gives a smaller map and
    // compares unequal to a complete one.
    for (const std::string& key : recordKeys)
        if (const auto found = all.find(key); found != all.end()) part.emplace(key, found->second);
    return part;
}

TEST(CloudClient, EveryCommittedStateIsWholeBeforeOrWholeAfter) {
    // Save: never a wiped store without the key.
    {
        LoopbackServer server([](const nettest::Request&) { return httpAnswer(200, "thekey"); });
        Device device(server.url());
        auto owned = std::make_unique<RecordingStore>();
        // Ownership moves to the runtime below; this reference remains for reading the commits and
        // must not be used once the device is gone.
        RecordingStore& store = *owned;
        device.runtime.setStore(std::move(owned));
        playSomeGame(*device.data);
        device.frames(1);
        // Relies on the frame above having committed, as back() needs at least one entry. Progress
        // is set after setStore(), so it goes to the recording store.
        const SettingsStore::Values before = store.commits.back();
        device.cloud->ClickBtnFinalSave();
        device.settle();
        const SettingsStore::Values keyOnly{{"__saveDataKey", std::string("thekey")}};
        // A commit between the wipe and the writing of the key would appear here as an empty store
        // and match neither side.
        for (const SettingsStore::Values& state : store.commits) EXPECT_TRUE(state == before || state == keyOnly);
        EXPECT_EQ(store.commits.back(), keyOnly);
    }
    // Restore: all 33 members or none.
    {
        Device source("");
        playSomeGame(*source.data);
        const std::string json = DataConverter(*source.data).toJson();
        LoopbackServer server([json](const nettest::Request&) { return httpAnswer(200, json); });
        Device device(server.url());
        auto owned = std::make_unique<RecordingStore>();
        RecordingStore& store = *owned;
        device.runtime.setStore(std::move(owned));
        // The new store starts empty. Writing the device's own record first puts all the record's
        // keys in place, so before is a complete state and not a partial one.
        DataConverter(*device.data).writeTo(*device.data);
        device.frames(1);
        const SettingsStore::Values before = recordPart(store.commits.back());
        device.cloud->input->setText("somekey");
        device.cloud->ClickBtnFinalLoad();
        device.settle();
        device.frames(1);
        device.cloud->ClickBtnRestoreConfirm();
        device.frames(2);
        const SettingsStore::Values after = recordPart(device.values());
        ASSERT_EQ(after.size(), 33u);
        // If both states were equal, the loop below would hold whatever the restore did.
        EXPECT_NE(after, before);
        for (const SettingsStore::Values& state : store.commits) {
            // Reduced to the record's keys, because settings outside it may change between commits
            // without breaking the rule.
            const SettingsStore::Values part = recordPart(state);
            EXPECT_TRUE(part == before || part == after);
        }
        EXPECT_EQ(recordPart(store.commits.back()), after);
    }
}

// A device whose progress differs from the record on every row the comparison shows.
struct ComparedRestore {
    // Declared before device, so the device is destroyed first and its server outlives it.
    std::unique_ptr<LoopbackServer> server;
    std::unique_ptr<Device> device;
    explicit ComparedRestore(std::unique_ptr<SettingsStore> store = nullptr) {
        DataConverter record;
        record.userSwordId = 3;
        record.userSwordLv = 7;
        record.currentStageId = 12;
        record.goldMedal = 1'234'567;
        record.gem = 40;
        server = std::make_unique<LoopbackServer>(
            [json = record.toJson()](const nettest::Request&) { return httpAnswer(200, json); });
        device = std::make_unique<Device>(server->url());
        // A replacement store has to be in place before the progress is made, or that progress
        // would end up in the store being replaced.
        if (store) device->runtime.setStore(std::move(store));
        playSomeGame(*device->data);
        // Held so that bringing back can be checked to return the key along with the progress.
        device->data->setSaveDataKey("heldkey");
        device->frames(1);
    }
    // Stops at the comparison: the record has arrived and is on offer, and the caller decides
    // between confirm and cancel.
    void load() {
        device->cloud->input->setText("somekey");
        device->cloud->ClickBtnFinalLoad();
        device->settle();
        device->frames(1);
    }
};

TEST(CloudRestore, TheComparisonShowsBothSidesAndCancelWritesNothing) {
    ComparedRestore restore;
    Device& device = *restore.device;
    const SettingsStore::Values before = device.values();
    restore.load();
    ASSERT_TRUE(device.shown(device.cloud->restoreConfirmPopup));
    const auto shown = [](const std::vector<engine::Text*>& cells) {
        std::vector<std::string> texts;
        for (const engine::Text* cell : cells) texts.push_back(cell->text());
        return texts;
    };
    // Sword ids count from 1 and table rows from 0, so sword 12 is row 11 here and the record's
    // sword 3 is row 2 below. Amounts are shown with commas between thousands, up to the full
    // width of a uint64.
    EXPECT_EQ(shown(device.cloud->txtDeviceSide),
              (std::vector<std::string>{device.tables->listSwordStringData[11].name, "12단계 · Lv 7", "9",
                                        "18,446,744,073,709,551,614", "1"}));
    EXPECT_EQ(shown(device.cloud->txtCloudSide),
              (std::vector<std::string>{device.tables->listSwordStringData[2].name, "3단계 · Lv 7", "12",
                                        "1,234,567", "40"}));
    EXPECT_EQ(device.values(), before);
    // Loading stays off while an offer is open and comes back with the cancel.
    EXPECT_FALSE(device.cloud->btnDataLoad->interactable());

    device.cloud->ClickBtnRestoreCancel();
    EXPECT_FALSE(device.shown(device.cloud->restoreConfirmPopup));
    EXPECT_TRUE(device.cloud->canIClickButton);
    EXPECT_TRUE(device.cloud->btnDataLoad->interactable());
    device.cloud->ClickBtnRestoreConfirm();  // nothing offered any more
    device.seconds(4);
    EXPECT_EQ(device.builds, 1);
    EXPECT_EQ(device.values(), before);
    // The copy of the earlier progress is made at the confirm, so a cancelled load leaves none
    // behind.
    EXPECT_FALSE(device.runtime.store().hasKeptCopy());
}

TEST(CloudRestore, BringingBackGivesTheExactEarlierStateAfterTheRestoresRestart) {
    ComparedRestore restore;
    Device& device = *restore.device;
    const SettingsStore::Values before = device.values();
    // Nothing has been replaced yet, so there is nothing to bring back.
    EXPECT_FALSE(device.cloud->btnBringBack->interactable());
    restore.load();
    device.cloud->ClickBtnRestoreConfirm();
    EXPECT_EQ(device.data->userSwordId(), 3);
    device.seconds(3.6);
    ASSERT_EQ(device.builds, 2);
    EXPECT_EQ(device.data->saveDataKey(), "_");
    // The kept copy has to outlast the restart, since the player sees what was restored only after
    // it.
    ASSERT_TRUE(device.cloud->btnBringBack->interactable());

    device.cloud->BringBackPopup(true);
    device.cloud->ClickBtnFinalBringBack();
    // Compares the whole store, so options outside the record and the held key must return as well
    // as the 33 members.
    EXPECT_EQ(device.values(), before);
    EXPECT_TRUE(device.shown(device.cloud->descRestartPopup));
    device.seconds(3.6);
    ASSERT_EQ(device.builds, 3);
    EXPECT_EQ(device.data->userSwordId(), 12);
    // The 7 characters of the held key split into 5 and 2.
    EXPECT_EQ(device.cloud->txtKey->text(), "heldk ey");
    // Brought back once: the button is off until the next restore.
    EXPECT_FALSE(device.cloud->btnBringBack->interactable());
    // Called directly although the button is off: the method itself must refuse when no copy is
    // left, so builds stays at 3.
    device.cloud->ClickBtnFinalBringBack();
    device.seconds(4);
    EXPECT_EQ(device.builds, 3);
}

// A store that cannot keep a copy (a full disk): the restore it would replace writes nothing.
class NoRoomStore final : public SettingsStore {
public:
    void commit() override {}
    // False reports that no copy could be made. The restore must ask for the copy before its first
    // write, as it can no longer back out afterwards.
    bool keepCopy() override { return false; }
};

TEST(CloudRestore, ARestoreThatCannotKeepTheProgressWritesNothing) {
    ComparedRestore restore(std::make_unique<NoRoomStore>());
    Device& device = *restore.device;
    const SettingsStore::Values before = device.values();
    restore.load();
    device.cloud->ClickBtnRestoreConfirm();
    device.frames(1);
    EXPECT_EQ(device.values(), before);
    EXPECT_TRUE(device.shown(device.cloud->finalErrorPopup));
    EXPECT_EQ(device.cloud->txtErrorTitle->text(), "불러오기 실패");
    // The refused restore gives up its offer and arms the load again, so the player can retry.
    EXPECT_TRUE(device.cloud->btnDataLoad->interactable());
    device.seconds(4);
    EXPECT_EQ(device.builds, 1);
}

TEST(DataConverter, CarriesEveryMemberInOrderWithTheLargestUInt64AsPlainDigits) {
    gametest::GameTestScene scene;
    scene.data->setGem(kU64Max);
    scene.data->setCurrentCreatureLv(5);
    scene.data->setCreatureHatchingRemainSec(-1);  // past its end: carried as the 0 the game reads
    const std::string json = DataConverter(*scene.data).toJson();
    // Compared as text, so the order of the members, their spelling and each digit count. A
    // comparison of parsed values would let a reordering through, and perhaps a large number
    // written with an exponent.
    EXPECT_EQ(json,
              "{\"isInfinityRaid\":false,\"infinityBadge\":0,\"infinityTotalDamage\":0,\"userSwordId\":1,"
              "\"userSwordLv\":0,\"isBuyNoAd\":false,\"isBuyPackA\":false,\"isBuyPackS\":false,\"isBuyPackZ\":false,"
              "\"isBuySpirit_1\":false,\"isBuySpirit_2\":false,\"isBuySpirit_3\":false,\"isBuySnowman\":false,"
              "\"currentStageId\":1,\"goldMedal\":0,\"gem\":18446744073709551615,\"remainMonsterHp\":5000,"
              "\"remainHammeringCount\":100,\"potion_01\":0,\"potion_02\":0,\"potion_03\":0,\"potion_04\":0,"
              "\"userSkillID_01Lv\":0,\"userSkillID_02Lv\":0,\"userSkillID_03Lv\":0,\"userSkillID_04Lv\":0,"
              "\"userSkillID_05Lv\":0,\"userSkillID_06Lv\":0,\"userSkillID_07Lv\":0,\"userSkillID_08Lv\":0,"
              "\"creatureLv\":5,\"currentLvGetMedalInRequireAmount\":0,\"creatureHatchingRemainSec\":0}");
    std::string error;
    // The result tests false when the text is refused, and error then gives the reason shown by
    // the assertion.
    const auto back = DataConverter::fromJson(json, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->gem, kU64Max);
}

TEST(DataConverter, TheOldFormatBalanceWinsWhenItHoldsMedals) {
    struct Case {
        int legacy;
        uint64_t current;
        uint64_t saved;
    };
    // The old balance replaces the new one whenever it is above zero, and the two are not added: 7
    // and 5 give 7, not 12. Zero and -3 hold no medals, so the new balance of 5 stands.
    for (const Case c : {Case{0, 5, 5}, Case{7, 5, 7}, Case{2147483647, 0, 2147483647}, Case{-3, 5, 5}}) {
        gametest::GameTestScene scene;
        scene.data->setGoldMedal(c.legacy);
        scene.data->setGoldMedal_new(c.current);
        EXPECT_EQ(DataConverter(*scene.data).goldMedal, c.saved) << c.legacy << " and " << c.current;
    }
    // A restore writes the balance in the new format only.
    gametest::GameTestScene scene;
    DataConverter record(*scene.data);
    record.goldMedal = 99;
    scene.data->setGoldMedal(4);
    record.writeTo(*scene.data);
    EXPECT_EQ(scene.data->goldMedal_new(), 99u);
    EXPECT_EQ(scene.data->goldMedal(), 4);
}

}  // namespace

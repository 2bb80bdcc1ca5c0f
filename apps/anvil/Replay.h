#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/anvil/Options.h"
#include "apps/anvil/ScriptWords.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/store/SettingsStore.h"

namespace anvil {

// A record that cannot be read: missing, of another format or version, or damaged (exit 2).
struct ReplayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The replay's player state is not the recorded one (exit 1).
struct ReplayMismatch : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The player's state as a replay compares it: every declared key's stored value (null when absent).
using PlayerState = std::map<std::string, nlohmann::json>;
PlayerState playerState(engine::Runtime& runtime);
// FNV-1a over the keys and values, as hex.
std::string digestOf(const PlayerState& state);

// What a record starts from: docs/REPLAY.md describes the file.
struct ReplayHeader {
    std::string gameVersion;
    uint64_t seed = 0;
    engine::Vec2 screen;
    std::string startScene;
    AdsMode ads = AdsMode::Fill;
    bool debugOverlay = false;
    std::string cloudUrl, storePage;
    engine::SettingsStore::Values store;
};

// Writes a run down as it happens: frame times, inputs, the network's answers and each second a
// digest of the player's state. Attach it once the store is open and before the first frame.
class ReplayRecorder final : public engine::FrameClock, engine::InputTap, engine::HttpJournal {
public:
    ReplayRecorder(const std::string& path, const Options& options, engine::Runtime& runtime);
    ~ReplayRecorder() override;
    // Writes the closing digest, after the last frame and what came after it; a write that failed
    // is an error then.
    void finish();
    // A driver command that acts on the game other than through its input, from the moment it
    // acts: it is kept whatever follows, and a failure before its line is written (one inside
    // what it does, not in the frames after) is kept with it, for the replay to fail the same way.
    void command(const ScriptWords& words);
    void commandFailed(const std::string& why);

private:
    double frameStarts(double measuredSeconds) override;
    void frameEnded() override;
    void touch(engine::TouchId id, engine::TouchPhase phase, engine::Vec2 at) override;
    void key(int sdlKeycode, bool repeat) override;
    void text(const std::string& utf8) override;
    void wheel(engine::Vec2 at, engine::Vec2 amount) override;
    bool replays() const override { return false; }
    void ended(uint64_t request, const engine::HttpResponse& response) override;
    std::vector<std::pair<uint64_t, engine::HttpResponse>> dueAnswers() override { return {}; }

    void write(nlohmann::json line);
    void writeDigest(uint64_t frame, bool closing);
    uint64_t nextFrame() const { return runtime_.frameCount() + 1; }

    std::string path_;
    std::ofstream out_;
    engine::Runtime& runtime_;
    engine::Vec2 screen_;
    PlayerState state_;
    long digestSecond_ = -1;
    std::optional<nlohmann::json> pendingCommand_;
};

// Plays a record back: hands each frame its recorded time, inputs and network answers, and checks
// the player's state against every recorded digest.
class ReplayPlayer final : public engine::FrameClock, engine::HttpJournal {
public:
    // Reads the whole record; throws ReplayError.
    explicit ReplayPlayer(const std::string& path);
    const ReplayHeader& header() const { return header_; }
    // The options the run was recorded with, on a memory store seeded from the record.
    Options optionsFor(Options asked) const;
    // Runs the recorded driver commands: the headless driver's.
    using CommandRunner = std::function<void(const ScriptWords&)>;
    // A debug overlay the record was made without only watches until detach.
    void attach(engine::Runtime& runtime, CommandRunner runCommand);
    void detach();
    // Every recorded frame played, or the frame `until` reached.
    bool done(std::optional<long> until) const;
    // After the last frame: the commands that came after it, then the closing digest.
    void finish();
    uint64_t digestsChecked() const { return digestsChecked_; }

private:
    struct Line {
        uint64_t frame = 0;
        nlohmann::json data;
        size_t number = 0;  // in the file, for errors
    };
    double frameStarts(double measuredSeconds) override;
    void frameEnded() override;
    bool replays() const override { return true; }
    void ended(uint64_t, const engine::HttpResponse&) override {}
    std::vector<std::pair<uint64_t, engine::HttpResponse>> dueAnswers() override;
    [[noreturn]] void damaged(const Line& line, const std::string& why) const;
    // Applies the frame's lines up to its time (returned), or all of them up to the closing digest.
    std::optional<double> apply(uint64_t frame);
    void check(const Line& digest);

    std::string path_;
    ReplayHeader header_;
    std::vector<Line> lines_;
    size_t next_ = 0;
    size_t framesLeft_ = 0;
    engine::Runtime* runtime_ = nullptr;
    CommandRunner runCommand_;
    PlayerState expected_;
    uint64_t digestsChecked_ = 0;
};

}  // namespace anvil

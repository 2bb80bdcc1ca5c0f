#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <istream>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/anvil/Game.h"
#include "apps/anvil/ScriptWords.h"

namespace engine {
class GameObject;
}

namespace anvil {

// A script line that cannot be carried out (exit 2) or an expectation that does not hold (exit 1).
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct ExpectationFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Splits a script line into words; "double quoted" words may hold blanks and the escapes \" \\ \n
// \r \t, and an unquoted # starts a comment.
ScriptWords splitScriptLine(const std::string& line);

class HeadlessDriver;

// One script command: its usage and its one-line meaning (for --help and for errors), how many
// words it takes, and what it does, answering with one JSON object.
struct ScriptCommand {
    static constexpr size_t kAnyCount = std::numeric_limits<size_t>::max();

    std::string name;
    std::string arguments;  // as written after the name in its usage: "X Y"
    std::string meaning;
    size_t minArgs = 0;
    size_t maxArgs = 0;  // kAnyCount for no upper limit
    // A command that acts on the game other than through its input (a simulated click, a written
    // key) calls HeadlessDriver::actsDirectly as it starts to act; the others' inputs are recorded
    // as any.
    std::function<nlohmann::json(HeadlessDriver&, const ScriptWords& args)> run;

    std::string usage() const { return arguments.empty() ? name : name + " " + arguments; }
};

// The commands of the headless game, in the order --help lists them: a new one is one more row.
std::vector<ScriptCommand> standardCommands();
// The command list as --help shows it.
std::string scriptCommandsHelp();
// What runs a record's driver commands on replay: the driver, its answers unseen.
std::function<void(const ScriptWords&)> recordedCommands(Game& game);
// An off-screen target of the screen's size: drawn for screenshots, or every frame as a window is.
void attachOffscreenDevice(Game& game, bool drawEveryFrame);

// Runs the game with no window, one script command a line, one JSON answer a command. The store
// commits at frame ends at most once per 1/60 s of wall time (engine::CommitPacing::RealTime).
class HeadlessDriver {
public:
    static constexpr double kFrame = 1.0 / 60;

    HeadlessDriver(Game& game, std::ostream& out);

    // Shows the start scene's first frame, then runs the script. Returns the exit code: 0, 1 for a
    // failed expectation, 2 for a line that cannot be carried out.
    int run(std::istream& script, std::ostream& errors);
    void execute(const ScriptWords& words);
    // Writes one answer as a command's answers are written: one line of JSON.
    void print(const nlohmann::json& answer);

    // What commands build on.
    Game& game() { return game_; }
    engine::Runtime& runtime() { return runtime_; }
    void frames(int count);
    // Runs frames until no network transfer is in flight, at most kSettleLongest of real time; the
    // transfers still in flight.
    int settle();
    static constexpr std::chrono::seconds kSettleLongest{10};
    // What `settle` answers, with the transfers still in flight.
    nlohmann::json settleAnswer(int inFlight) const;
    // A touch from one point to another, in frames of kFrame, released at the end.
    void touchPath(engine::Vec2 from, engine::Vec2 to, double seconds);
    // Fractions of the screen (0…1, origin bottom left) in screen pixels.
    engine::Vec2 screenPoint(const ScriptWord& x, const ScriptWord& y) const;
    // The object of that name or path, inactive ones included.
    engine::GameObject& object(const ScriptWord& name) const;
    // The running command acts on the game now other than through its input, after every check
    // that could refuse it: a record keeps it, with these arguments, so that the replay does the
    // same, and keeps its failure if it fails from here on.
    void actsDirectly(const ScriptWords& args);

private:
    Game& game_;
    engine::Runtime& runtime_;
    std::ostream& out_;
    std::vector<ScriptCommand> commands_;
    const ScriptWord* running_ = nullptr;  // the command being executed, by its name
    bool actedDirectly_ = false;
};

}  // namespace anvil

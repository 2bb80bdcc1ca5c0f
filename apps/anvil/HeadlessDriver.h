#pragma once

#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/anvil/Game.h"

namespace anvil {

// A script line that cannot be carried out (exit 2) or an expectation that does not hold (exit 1).
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct ExpectationFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs the game with no window, one script command a line, one JSON answer a command.
class HeadlessDriver {
public:
    static constexpr double kFrame = 1.0 / 60;

    HeadlessDriver(Game& game, std::ostream& out) : game_(game), runtime_(game.runtime()), out_(out) {}

    // Returns the exit code: 0, 1 for a failed expectation, 2 for a line that cannot be carried out.
    int run(std::istream& script, std::ostream& errors);
    void execute(const std::vector<std::string>& words);

private:
    void frames(int count);
    void touchPath(engine::Vec2 from, engine::Vec2 to, double seconds);
    engine::Vec2 screenPoint(const std::string& x, const std::string& y) const;
    engine::GameObject& object(const std::string& name) const;

    Game& game_;
    engine::Runtime& runtime_;
    std::ostream& out_;
};

// Splits a script line into words; "double quoted" words may hold blanks and the escapes \" \\ \n
// \r \t, and an unquoted # starts a comment.
std::vector<std::string> splitScriptLine(const std::string& line);

}  // namespace anvil

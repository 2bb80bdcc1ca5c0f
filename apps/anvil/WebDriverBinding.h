#pragma once

#ifdef __EMSCRIPTEN__

#include <chrono>
#include <sstream>
#include <string>

#include "apps/anvil/Game.h"
#include "apps/anvil/HeadlessDriver.h"

namespace anvil {

// The headless driver's commands from the page's JavaScript, on the running game. install() puts
// globalThis.anvil = {command(LINE)}: command carries out one script line and returns the JSON
// text the headless driver prints for it ("" for a blank line or a comment). A line that cannot be
// carried out throws an Error whose message is what the driver would print after "script:N: "
// ("error: …" or "expect failed: …") and whose exitCode is the driver's (2 or 1). `settle` returns
// a Promise of its answer instead: the page's transfers advance only between its turns, so it runs
// one frame a turn, every 1/60 s, until none is in flight or kSettleLongest has passed.
//
// A command runs its frames at once, as headless play does (the store commits at most once per
// 1/60 s of wall time meanwhile, and once more at its end); between commands the page's loop goes
// on as before.
class WebDriverBinding {
public:
    explicit WebDriverBinding(Game& game);
    ~WebDriverBinding();  // takes globalThis.anvil away
    WebDriverBinding(const WebDriverBinding&) = delete;
    WebDriverBinding& operator=(const WebDriverBinding&) = delete;

    // Once the first frame has been drawn.
    void install();
    // Whether a command has driven the game: a page that plays a script leaves the frames to it.
    bool driven() const { return driven_; }

    // For the page's side of the binding (the functions it calls are in WebDriverBinding.cpp).
    enum class Status { Answered = 0, ExpectFailed = 1, Error = 2, Settling = 3 };
    Status command(const std::string& line);
    // One frame of a `settle` under way: true while it goes on, else the answer is ready.
    bool settleStep();
    const std::string& text() const { return text_; }

private:
    template <class Run>
    Status run(Run&& body);

    Game& game_;
    std::ostringstream out_;
    HeadlessDriver driver_;
    std::string text_;
    bool driven_ = false;
    bool settling_ = false;
    std::chrono::steady_clock::time_point settleUntil_;
};

}  // namespace anvil

#endif

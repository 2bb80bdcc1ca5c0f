/*
 * Puts the driver's commands within reach of the page's JavaScript. A line given to
 * globalThis.anvil.command passes through the exported C functions to command(), and comes back as
 * a status number with the words left in text_. Status 0 returns the text, 3 becomes a promise
 * that steps on a timer, and the rest throw. The game's work goes through run(), which gathers the
 * driver's output and turns exceptions into a status. As text_ is shared, each answer must be read
 * before the next command.
 */
#ifdef __EMSCRIPTEN__

#include "apps/anvil/WebDriverBinding.h"

#include <emscripten.h>

#include "engine/net/HttpClient.h"

namespace anvil {

namespace {

// clang-format off
EM_JS(void, anvil_install_binding, (WebDriverBinding* binding), {
    const call = function (line) {
        // Counts UTF-8 bytes, not JavaScript characters, plus the closing zero: "é" has length 1
        // but needs 3 bytes.
        const size = lengthBytesUTF8(line) + 1;
        const saved = stackSave();
        try {
            const text = stackAlloc(size);
            stringToUTF8(line, text, size);
            const status = _anvil_web_command(binding, text);
            // Copies the answer into a JavaScript string at once, since the next command
            // overwrites text_.
            return {status: status, text: UTF8ToString(_anvil_web_text(binding))};
        } finally {
            stackRestore(saved);
        }
    };
    const failure = function (answer) {
        const error = new Error(answer.text);
        error.name = 'AnvilScriptError';
        error.exitCode = answer.status;
        return error;
    };
    globalThis.anvil = {
        command: function (line) {
            const answer = call(String(line));
            if (answer.status === 0) return answer.text;
            if (answer.status !== 3) throw failure(answer);
            return new Promise(function (resolve) {
                const step = function () {
                    // The next turn is booked only after this step has run, so steps never
                    // overlap.
                    if (_anvil_web_settle_step(binding)) return setTimeout(step, 1000 / 60);
                    resolve(UTF8ToString(_anvil_web_text(binding)));
                };
                step();
            });
        },
    };
});

EM_JS(void, anvil_remove_binding, (), { delete globalThis.anvil; });
// clang-format on

}  // namespace

// driver_ keeps printing into out_, so out_ must stay declared ahead of it in the class.
WebDriverBinding::WebDriverBinding(Game& game) : game_(game), driver_(game, out_) {
    // The driver paces commits for frames run at once; the page's own frames commit each one.
    game_.runtime().setCommitPacing(engine::CommitPacing::EveryFrame);
}

WebDriverBinding::~WebDriverBinding() { anvil_remove_binding(); }

void WebDriverBinding::install() { anvil_install_binding(this); }

template <class Run>
WebDriverBinding::Status WebDriverBinding::run(Run&& body) {
    engine::Runtime& runtime = game_.runtime();
    runtime.setCommitPacing(engine::CommitPacing::RealTime);
    // Drops what an earlier command printed, so each answer holds its own output only.
    out_.str({});
    Status status = Status::Answered;
    try {
        body();
        text_ = out_.str();
        // Takes off a single line end: "{}\n" is answered as "{}".
        if (!text_.empty() && text_.back() == '\n') text_.pop_back();
    } catch (const ExpectationFailed& e) {
        text_ = std::string("expect failed: ") + e.what();
        status = Status::ExpectFailed;
    } catch (const std::exception& e) {
        text_ = std::string("error: ") + e.what();
        status = Status::Error;
    }
    // What the command answered is what a reload finds, as the window saves each frame it shows;
    // a driven page runs no frame of its own that would commit what the pacing held back.
    runtime.commitStore();
    runtime.setCommitPacing(engine::CommitPacing::EveryFrame);
    return status;
}

WebDriverBinding::Status WebDriverBinding::command(const std::string& line) {
    // The page can call in between two steps of a settle; such a call is turned away before it
    // touches the game.
    if (settling_) {
        text_ = "error: a settle is still under way";
        return Status::Error;
    }
    if (line.find_first_of("\r\n") != std::string::npos) {
        text_ = "error: one line at a time";
        return Status::Error;
    }
    // Set before the line is parsed, so even a blank or malformed one hands the frames to the
    // script.
    driven_ = true;
    ScriptWords words;
    // Split inside run() so that a parse exception becomes an Error answer; a blank line leaves
    // text_ empty.
    const Status split = run([&] { words = splitScriptLine(line); });
    if (split != Status::Answered || words.empty()) return split;
    if (!words[0].quoted && words[0].text == "settle" && words.size() == 1) {
        settling_ = true;
        settleUntil_ = std::chrono::steady_clock::now() + HeadlessDriver::kSettleLongest;
        return Status::Settling;
    }
    return run([&] { driver_.execute(words); });
}

bool WebDriverBinding::settleStep() {
    engine::Runtime& runtime = game_.runtime();
    // Counted before the tick, so transfers that finish during it are noticed on the next step.
    const int inFlight = runtime.service<engine::HttpClient>().transfersInFlight();
    if (inFlight > 0 && std::chrono::steady_clock::now() < settleUntil_ && !runtime.quitRequested()) {
        run([&] { runtime.tick(HeadlessDriver::kFrame); });
        return true;
    }
    settling_ = false;
    // inFlight is above zero here when the deadline or a quit ended the wait.
    run([&] { driver_.print(driver_.settleAnswer(inFlight)); });
    return false;
}

}  // namespace anvil

extern "C" {

EMSCRIPTEN_KEEPALIVE int anvil_web_command(anvil::WebDriverBinding* binding, const char* line) {
    return static_cast<int>(binding->command(line));
}

EMSCRIPTEN_KEEPALIVE int anvil_web_settle_step(anvil::WebDriverBinding* binding) { return binding->settleStep(); }

// The pointer is into text_ itself and holds only until that string changes.
EMSCRIPTEN_KEEPALIVE const char* anvil_web_text(anvil::WebDriverBinding* binding) { return binding->text().c_str(); }
}

#endif

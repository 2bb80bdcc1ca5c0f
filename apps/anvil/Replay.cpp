/*
 * Writes a run of the game to a text file, one JSON object per line after a magic line, and plays
 * such a file back while comparing the player's state. Both sides share one order of lines: screen
 * changes, inputs and commands for a frame, then its time, then HTTP answers, then perhaps a
 * digest. The player walks the list with one cursor, next_: apply() reads up to the time,
 * dueAnswers() takes the answers and frameEnded() the digest. A new kind of line must therefore be
 * written and read at the same point.
 */
#include "apps/anvil/Replay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <utility>

#include "engine/core/StateSchema.h"
#include "game/GameShared.h"

namespace anvil {

using nlohmann::json;

namespace {

constexpr const char* kMagic = "anvil-replay";
constexpr int kFormatVersion = 1;

// Text as JSON: a string when it is UTF-8, else its bytes in hex (the store takes any bytes).
json textJson(const std::string& text) {
    // dump() throws type_error on text that is not valid UTF-8; only that throw matters here.
    // Without the trial the failure would come later, when write() dumps the whole line.
    try {
        (void)json(text).dump();
        return text;
    } catch (const json::type_error&) {
        // Two digits a byte, high half first: the bytes ff 0a become {"x":"ff0a"}. The object
        // keeps them apart from a plain string that reads ff0a.
        static constexpr char kHex[] = "0123456789abcdef";
        std::string hex;
        for (unsigned char c : text) hex += {kHex[c >> 4], kHex[c & 15]};
        return json{{"x", hex}};
    }
}

// Undoes textJson(). A missing "x", an odd length or a pair that stoi cannot read throws, and the
// callers turn that into a ReplayError naming the line.
std::string textFrom(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    const std::string hex = value.at("x").get<std::string>();
    if (hex.size() % 2) throw std::invalid_argument("odd hex text");
    std::string text;
    for (size_t i = 0; i < hex.size(); i += 2) text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return text;
}

// The tag keeps the stored type: the int 5 becomes {"i":5} and the float 5 becomes {"f":5.0}. A
// key that changes type thus counts as a difference.
json valueJson(const engine::SettingsStore::Value& value) {
    if (const int* i = std::get_if<int>(&value)) return {{"i", *i}};
    if (const float* f = std::get_if<float>(&value)) return {{"f", *f}};
    return {{"s", textJson(std::get<std::string>(value))}};
}

engine::SettingsStore::Value valueFrom(const json& value) {
    if (value.contains("i")) return value.at("i").get<int>();
    if (value.contains("f")) return value.at("f").get<float>();
    return textFrom(value.at("s"));
}

// The range check comes before the cast because the file may hold any number. Cancel has to stay
// the highest enumerator for this test to admit them all.
engine::TouchPhase phaseFrom(int phase) {
    if (phase < 0 || phase > static_cast<int>(engine::TouchPhase::Cancel)) throw std::invalid_argument("touch phase");
    return static_cast<engine::TouchPhase>(phase);
}

}  // namespace

// Goes through the declared keys, not the stored ones, so deleting a value shows up as a change to
// null, and stored keys outside the schema are left out.
PlayerState playerState(engine::Runtime& runtime) {
    PlayerState state;
    for (const auto& key : runtime.service<engine::StateSchema>().keys()) {
        const auto* stored = runtime.store().find(key.name);
        state[key.name] = stored ? valueJson(*stored) : json();
    }
    return state;
}

// The map hands out its keys sorted, so equal states hash equally however they were filled. Each
// entry is fed as key={"i":3} and a newline, which keeps neighbours apart. An empty state gives
// the start value itself, cbf29ce484222325.
std::string digestOf(const PlayerState& state) {
    uint64_t hash = 0xcbf29ce484222325;
    const auto feed = [&hash](const std::string& text) {
        for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3;
    };
    for (const auto& [key, value] : state) feed(key + '=' + value.dump() + '\n');
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

// The hooks are set last, so no event can land ahead of the header, and nothing is hooked if
// opening the file throws. The store is copied whole, including keys outside the schema.
ReplayRecorder::ReplayRecorder(const std::string& path, const Options& options, engine::Runtime& runtime)
    : path_(path), out_(path, std::ios::binary | std::ios::trunc), runtime_(runtime), screen_(runtime.screenSize()) {
    if (!out_) throw std::runtime_error("cannot write the record " + path);
    json store = json::object();
    for (const std::string& key : runtime.store().keys()) store[key] = valueJson(*runtime.store().find(key));
    out_ << kMagic << ' ' << kFormatVersion << '\n';
    write({{"game", runtime.version()},
           {"seed", options.seed},
           {"screen", {screen_.x, screen_.y}},
           {"options",
            {{"start-scene", options.startScene},
             {"ads", adsModeName(options.ads)},
             {"debug-overlay", options.debugOverlay},
             {"cloud-url", options.cloudUrl},
             {"store-page", options.storePage}}},
           {"store", store}});
    runtime_.setFrameClock(this);
    runtime_.service<engine::Input>().setTap(this);
    runtime_.service<engine::HttpClient>().setJournal(this);
}

// The runtime must outlive the recorder; a service that is not found is skipped. No closing digest
// is written here, and ReplayPlayer::finish() rejects a record without one, so finish() has to be
// called first.
ReplayRecorder::~ReplayRecorder() {
    runtime_.setFrameClock(nullptr);
    if (auto* input = runtime_.findService<engine::Input>()) input->setTap(nullptr);
    if (auto* http = runtime_.findService<engine::HttpClient>()) http->setJournal(nullptr);
}

// The digest carries the number of the frame that did not come: after 10 frames it says 11, as do
// commands given after the last frame. The stream keeps its error state, so one test after the
// flush also catches an earlier failed write.
void ReplayRecorder::finish() {
    writeDigest(nextFrame(), true);
    out_.flush();
    if (!out_) throw std::runtime_error("the record " + path_ + " could not be written whole");
}

// A held command goes out before any other line, so what it caused cannot overtake it in the
// record.
void ReplayRecorder::write(json line) {
    if (pendingCommand_) out_ << std::exchange(pendingCommand_, std::nullopt)->dump() << '\n';
    out_ << line.dump() << '\n';
}

// The size line must precede the time line, because apply() stops reading at "dt". The size is
// polled, so several changes between two frames leave just the last one.
double ReplayRecorder::frameStarts(double measuredSeconds) {
    const engine::Vec2 screen = runtime_.screenSize();
    if (screen.x != screen_.x || screen.y != screen_.y) {
        screen_ = screen;
        write({{"f", nextFrame()}, {"screen", {screen.x, screen.y}}});
    }
    write({{"f", nextFrame()}, {"dt", measuredSeconds}});
    return measuredSeconds;
}

// Writes at most one digest a second. Starting from -1, frames ending at 0.2, 0.9 and 1.1 seconds
// give digests after the first and the third; a frame that spans several seconds still gives one.
void ReplayRecorder::frameEnded() {
    const long second = static_cast<long>(std::floor(runtime_.realtimeSinceStartup()));
    if (second > digestSecond_) {
        digestSecond_ = second;
        writeDigest(runtime_.frameCount(), false);
    }
}

// The digest covers the whole state, while "changed" lists just the keys that differ from the
// previous digest. state_ starts empty, so the first digest lists them all. check() adds these
// lists up, which is why state_ must be replaced after each line.
void ReplayRecorder::writeDigest(uint64_t frame, bool closing) {
    PlayerState now = playerState(runtime_);
    json changed = json::object();
    for (const auto& [key, value] : now)
        if (!state_.contains(key) || state_[key] != value) changed[key] = value;
    json line = {{"f", frame}, {"digest", digestOf(now)}, {"changed", changed}};
    if (closing) line["closing"] = true;
    write(std::move(line));
    state_ = std::move(now);
}

void ReplayRecorder::command(const ScriptWords& words) {
    json recorded = json::array();
    for (const ScriptWord& word : words) recorded.push_back({textJson(word.text), word.quoted});
    if (pendingCommand_) write(*std::exchange(pendingCommand_, std::nullopt));
    // Held back so that commandFailed() can still add its reason. The slot was emptied before the
    // write above, or write() would put the earlier command out twice. A word 5 is kept as
    // ["5",false], a quoted one as ["5",true].
    pendingCommand_ = json{{"f", nextFrame()}, {"command", recorded}};
}

void ReplayRecorder::commandFailed(const std::string& why) {
    if (pendingCommand_) (*pendingCommand_)["fails"] = textJson(why);
}

// Input is filed under the coming frame, since apply() hands it over before that frame's time. The
// phase is stored as its number, so reordering TouchPhase would change what existing records mean.
void ReplayRecorder::touch(engine::TouchId id, engine::TouchPhase phase, engine::Vec2 at) {
    write({{"f", nextFrame()}, {"touch", {id, static_cast<int>(phase), at.x, at.y}}});
}

void ReplayRecorder::key(int sdlKeycode, bool repeat) { write({{"f", nextFrame()}, {"key", {sdlKeycode, repeat}}}); }

void ReplayRecorder::text(const std::string& utf8) { write({{"f", nextFrame()}, {"text", textJson(utf8)}}); }

void ReplayRecorder::wheel(engine::Vec2 at, engine::Vec2 amount) {
    write({{"f", nextFrame()}, {"wheel", {at.x, at.y, amount.x, amount.y}}});
}

// Uses frameCount(), not nextFrame(): the answer belongs to the running frame, after its time
// line, and dueAnswers() looks for that same number.
void ReplayRecorder::ended(uint64_t request, const engine::HttpResponse& response) {
    write({{"f", runtime_.frameCount()},
           {"http",
            {{"request", request},
             {"outcome", static_cast<int>(response.outcome)},
             {"status", response.status},
             {"body", textJson(response.body)},
             {"error", textJson(response.error)},
             {"retry-after", response.retryAfterSeconds}}}});
}

// Parses the whole file before anything is played, so broken JSON or a falling frame number stops
// the replay at the start. What an event holds is examined later, in apply(), dueAnswers() and
// check().
ReplayPlayer::ReplayPlayer(const std::string& path) : path_(path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ReplayError("cannot read the record " + path);
    std::string line;
    std::getline(in, line);
    std::istringstream first(line);
    std::string magic;
    int version = 0;
    if (!(first >> magic >> version) || magic != kMagic) throw ReplayError(path + " is not a Hammer & Anvil record");
    if (version != kFormatVersion)
        throw ReplayError(path + " is a record of format " + std::to_string(version) + "; this game reads format " +
                          std::to_string(kFormatVersion));
    size_t number = 1;
    try {
        ++number;
        if (!std::getline(in, line)) throw std::invalid_argument("no header");
        const json header = json::parse(line);
        header_.gameVersion = header.at("game").get<std::string>();
        header_.seed = header.at("seed").get<uint64_t>();
        header_.screen = {header.at("screen").at(0).get<float>(), header.at("screen").at(1).get<float>()};
        const json& options = header.at("options");
        header_.startScene = options.at("start-scene").get<std::string>();
        header_.ads = parseAds(options.at("ads").get<std::string>());
        header_.debugOverlay = options.at("debug-overlay").get<bool>();
        header_.cloudUrl = options.at("cloud-url").get<std::string>();
        header_.storePage = options.at("store-page").get<std::string>();
        for (const auto& [key, value] : header.at("store").items()) header_.store[key] = valueFrom(value);
        uint64_t lastFrame = 0;
        while (std::getline(in, line)) {
            ++number;
            json data = json::parse(line);
            const uint64_t frame = data.at("f").get<uint64_t>();
            if (frame < lastFrame) throw std::invalid_argument("frame " + std::to_string(frame) + " out of order");
            lastFrame = frame;
            // One time line stands for one frame, so this total is the number of frames done()
            // waits for.
            if (data.contains("dt")) ++framesLeft_;
            lines_.push_back({frame, std::move(data), number});
        }
    } catch (const std::exception& e) {
        throw ReplayError(path + " is damaged at line " + std::to_string(number) + ": " + e.what());
    }
    // getline also stops on a read error, which must not pass for the end of the record.
    if (!in.eof()) throw ReplayError("cannot read the record " + path);
}

// What the record holds overrides what was asked, and other options stay. The debug overlay is the
// exception: it is on if either side wants it.
Options ReplayPlayer::optionsFor(Options asked) const {
    asked.seed = header_.seed;
    asked.seeded = true;
    asked.screen = header_.screen;
    asked.startScene = header_.startScene;
    asked.ads = header_.ads;
    asked.debugOverlay = asked.debugOverlay || header_.debugOverlay;
    asked.cloudUrl = header_.cloudUrl;
    asked.storePage = header_.storePage;
    asked.memoryStore = true;
    return asked;
}

// Must come before frameStarts() and finish(), which use runtime_ unchecked. The runtime and the
// HTTP client are given bare pointers to this object, so detach() has to run before it goes. No
// input tap is needed, as apply() feeds Input itself.
void ReplayPlayer::attach(engine::Runtime& runtime, CommandRunner runCommand) {
    runtime_ = &runtime;
    runCommand_ = std::move(runCommand);
    runtime.setFrameClock(this);
    runtime.service<engine::HttpClient>().setJournal(this);
    runtime.service<game::GameShared>().debugOverlayWatchesOnly = !header_.debugOverlay;
}

void ReplayPlayer::detach() {
    if (!runtime_) return;
    runtime_->setFrameClock(nullptr);
    if (auto* http = runtime_->findService<engine::HttpClient>()) http->setJournal(nullptr);
    runtime_->service<game::GameShared>().debugOverlayWatchesOnly = false;  // the developer takes over
    runtime_ = nullptr;
}

// With a limit of 100 this is true once 100 frames have run, even if more are recorded. Commands
// after the last frame are left for finish().
bool ReplayPlayer::done(std::optional<long> until) const {
    if (until && runtime_->frameCount() >= static_cast<uint64_t>(*until)) return true;
    return framesLeft_ == 0;
}

void ReplayPlayer::damaged(const Line& line, const std::string& why) const {
    throw ReplayError(path_ + " is damaged at line " + std::to_string(line.number) + ": " + why);
}

// The measured time is ignored so that the game steps by the recorded one. No time from apply()
// means that the lines ran out or the closing digest came first.
double ReplayPlayer::frameStarts(double /*measuredSeconds*/) {
    const uint64_t frame = runtime_->frameCount() + 1;
    const std::optional<double> delta = apply(frame);
    if (!delta) throw ReplayError(path_ + " ends before frame " + std::to_string(frame));
    return *delta;
}

// Uses the number of the frame after the last, as the recorder did for late commands. A time line
// there means that frames remain, so this fits only a replay played to its end.
void ReplayPlayer::finish() {
    const uint64_t frame = runtime_->frameCount() + 1;
    if (apply(frame)) throw ReplayError(path_ + " goes on after its last frame");
    if (next_ >= lines_.size()) throw ReplayError(path_ + " is cut short: it has no closing digest");
    check(lines_[next_++]);
}

// Stops just after the time line, leaving next_ at the frame's answers or digest. Without a time
// line it stops before the closing digest or at the end of the list and returns nothing.
std::optional<double> ReplayPlayer::apply(uint64_t frame) {
    auto& input = runtime_->service<engine::Input>();
    std::optional<double> delta;
    while (next_ < lines_.size() && !delta && !lines_[next_].data.contains("closing")) {
        const Line& line = lines_[next_];
        // Also catches leftovers: an answer recorded in frame 5 that was not collected is still
        // next when frame 6 starts.
        if (line.frame != frame)
            damaged(line, "frame " + std::to_string(line.frame) + " where frame " + std::to_string(frame) + " starts");
        const json& d = line.data;
        try {
            if (d.contains("touch")) {
                const json& t = d["touch"];
                input.touch(t.at(0).get<engine::TouchId>(), phaseFrom(t.at(1).get<int>()),
                            {t.at(2).get<float>(), t.at(3).get<float>()});
            } else if (d.contains("key")) {
                input.key(d["key"].at(0).get<int>(), d["key"].at(1).get<bool>());
            } else if (d.contains("text")) {
                input.text(textFrom(d["text"]));
            } else if (d.contains("wheel")) {
                const json& w = d["wheel"];
                input.wheel({w.at(0).get<float>(), w.at(1).get<float>()}, {w.at(2).get<float>(), w.at(3).get<float>()});
            } else if (d.contains("command")) {
                ScriptWords words;
                for (const json& word : d["command"]) words.push_back({textFrom(word.at(0)), word.at(1).get<bool>()});
                if (words.empty()) throw std::invalid_argument("an empty command");
                const std::optional<std::string> recordedFailure =
                    d.contains("fails") ? std::optional(textFrom(d["fails"])) : std::nullopt;
                std::optional<std::string> failure;
                try {
                    // Caught here because the record may expect this failure. An invalid_argument
                    // that escaped would reach the handlers below and blame the file.
                    runCommand_(words);
                } catch (const std::exception& e) {
                    failure = e.what();
                }
                // Two successes, or two failures with the same text, match. ReplayMismatch is a
                // runtime_error, so the handlers below do not turn it into damage.
                if (failure != recordedFailure)
                    throw ReplayMismatch(
                        "frame " + std::to_string(frame) + ": the recorded " + words[0].text +
                        (recordedFailure ? " failed with \"" + *recordedFailure + "\"" : " succeeded") +
                        ", the replay's " + (failure ? "fails with \"" + *failure + "\"" : "succeeds"));
            } else if (d.contains("screen")) {
                runtime_->setScreenSize({d["screen"].at(0).get<float>(), d["screen"].at(1).get<float>()});
            } else if (d.contains("dt")) {
                delta = d["dt"].get<double>();
                --framesLeft_;
            } else {
                damaged(line, "no input or frame time where frame " + std::to_string(frame) + " starts");
            }
        } catch (const json::exception& e) {
            damaged(line, e.what());
        } catch (const std::invalid_argument& e) {
            damaged(line, e.what());
        }
        ++next_;
    }
    return delta;
}

// Takes the unbroken run of answers recorded for the running frame; any other line ends it. Each
// goes out under its recorded request number, so the replay must number its requests the same way.
std::vector<std::pair<uint64_t, engine::HttpResponse>> ReplayPlayer::dueAnswers() {
    std::vector<std::pair<uint64_t, engine::HttpResponse>> answers;
    for (;
         next_ < lines_.size() && lines_[next_].frame == runtime_->frameCount() && lines_[next_].data.contains("http");
         ++next_) {
        try {
            const json& h = lines_[next_].data["http"];
            engine::HttpResponse response;
            const int outcome = h.at("outcome").get<int>();
            if (outcome < 0 || outcome > static_cast<int>(engine::HttpResponse::Outcome::HttpError))
                throw std::invalid_argument("unknown outcome");
            response.outcome = static_cast<engine::HttpResponse::Outcome>(outcome);
            response.status = h.at("status").get<long>();
            response.body = textFrom(h.at("body"));
            response.error = textFrom(h.at("error"));
            response.retryAfterSeconds = h.at("retry-after").get<int64_t>();
            answers.emplace_back(h.at("request").get<uint64_t>(), std::move(response));
        } catch (const std::exception& e) {
            damaged(lines_[next_], e.what());
        }
    }
    return answers;
}

// A frame without a digest is normal and passes; the closing one is left for finish().
void ReplayPlayer::frameEnded() {
    const uint64_t frame = runtime_->frameCount();
    if (next_ < lines_.size() && lines_[next_].frame == frame && lines_[next_].data.contains("digest") &&
        !lines_[next_].data.contains("closing"))
        check(lines_[next_++]);
}

// Adds the changes to expected_, checks that the result matches the recorded digest, then compares
// the live state. The order matters: only once the record agrees with itself does a difference
// point to the replay and not to the file.
void ReplayPlayer::check(const Line& line) {
    if (!line.data.contains("digest")) damaged(line, "a digest was due");
    const uint64_t frame = line.frame;
    try {
        for (const auto& [key, value] : line.data.at("changed").items()) expected_[key] = value;
        const std::string recorded = line.data.at("digest").get<std::string>();
        if (digestOf(expected_) != recorded) damaged(line, "the digest does not match its own state");
        const PlayerState actual = playerState(*runtime_);
        ++digestsChecked_;
        if (digestOf(actual) == recorded) return;
        // The hashes only tell that something differs; this finds the first such key, in sorted
        // order, for the message.
        for (const auto& [key, value] : expected_) {
            const auto found = actual.find(key);
            const json seen = found == actual.end() ? json() : found->second;
            if (seen != value)
                throw ReplayMismatch("frame " + std::to_string(frame) + ": " + key + " is " + seen.dump() +
                                     ", the record has " + value.dump());
        }
        // Catches keys the record did not list, for instance one the schema has declared since.
        for (const auto& [key, value] : actual)
            if (!expected_.contains(key))
                throw ReplayMismatch("frame " + std::to_string(frame) + ": " + key + " is " + value.dump() +
                                     ", which the record does not have");
    } catch (const json::exception& e) {
        damaged(line, e.what());
    }
}

}  // namespace anvil

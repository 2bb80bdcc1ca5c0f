/*
 * Plays the game from a text script instead of a window. run() reads the lines, splitScriptLine()
 * cuts them into words, and execute() finds the command in the table, checks its argument count,
 * runs it and prints its JSON answer. Time passes through tick() in steps of kFrame. Commands that
 * change the game other than by input (press, type, call, set) announce themselves through
 * actsDirectly(), which passes them to a recorder if there is one; recordedCommands() plays such
 * words again through a driver with no output. The first failure ends the script.
 */
#include "apps/anvil/HeadlessDriver.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>

#include "apps/anvil/KeyRouting.h"
#include "engine/core/CharConv.h"
#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/StateSchema.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"

namespace anvil {

using nlohmann::json;
using engine::StateSchema;
using engine::StateValue;
using engine::Vec2;

namespace {

// One id is enough for scripted touches: touchPath() lifts its touch before it returns, so two do
// not overlap.
constexpr engine::TouchId kScriptTouch = 1;

// Stored text need not be UTF-8 (the store takes any bytes): bytes that are not are shown as U+FFFD
// rather than ending the script.
std::string dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// The shortest decimal that reads back as the same float, so 0.05f prints as 0.05.
json number(float value) {
    if (!std::isfinite(value)) return nullptr;  // JSON has no infinities
    char text[32];
    // The digits are chosen for a float and then read back as a double, because a JSON number is
    // held as a double. Casting 0.05f straight to double would print 0.05000000074505806.
    const auto end = engine::toChars(text, text + sizeof text, value).ptr;
    double shortest = 0;
    engine::fromChars(text, end, shortest);
    return shortest;
}

json toJson(const StateValue& value) {
    // Only a float needs the detour through number(); the other kinds go into JSON as they are.
    return std::visit([](const auto& v) -> json {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) return number(v);
        else return v;
    }, value);
}

json toJson(const engine::SettingsStore::Value& stored) {
    // A raw stored value knows nothing of its key's encoding, so a bool kept in the store shows up
    // here as the int it was stored as.
    return std::visit([](const auto& v) { return toJson(StateValue(v)); }, stored);
}

std::string quoted(const std::string& text) { return dump(json(text)); }

template <class T>
bool parseNumber(const std::string& text, T& value) {
    auto [p, e] = engine::fromChars(text.data(), text.data() + text.size(), value);
    // The conversion must succeed and also use up the text: "12x" converts to 12 but stops one
    // character short, and is refused.
    return e == std::errc() && p == text.data() + text.size() && !text.empty();
}

// A finite float: a text beyond the float range (1e39) is refused rather than stored as infinity.
bool parseFloat(const std::string& text, float& value) { return parseNumber(text, value) && std::isfinite(value); }

double parseDouble(const ScriptWord& word, const char* what) {
    double v = 0;
    // Keeping NaN out matters to the callers: it compares false with both ends of a range, so a
    // test such as seconds < 0 || seconds > 600 would let it pass.
    if (!parseNumber(word.text, v) || !std::isfinite(v))
        throw ScriptError(std::string(what) + " must be a number, not '" + word.text + "'");
    return v;
}

// Takes the four spellings in lower case only; on false, value is left as it was.
bool parseBool(const std::string& text, bool& value) {
    if (text == "true" || text == "1") value = true;
    else if (text == "false" || text == "0") value = false;
    else return false;
    return true;
}

// What the game reads for a key or a run-time field, and the stored value when the game could not
// use it as it stands (of another type, text that is not a number, a number outside the key's
// range) and read the default or the nearest value in range instead.
struct Reading {
    StateValue value;
    // Also empty when the store has no entry for the key: the default is then the right reading
    // and nothing was passed over.
    std::optional<engine::SettingsStore::Value> unusable;
};

// The stored value decoded by the key's encoding; none when it is of another type or not a number.
std::optional<StateValue> decoded(const engine::SettingsStore::Value& stored, StateSchema::Encoding encoding) {
    // At most one of the three pointers is set, so a value of another type than the encoding wants
    // falls out of the switch as "none".
    const auto* i = std::get_if<int>(&stored);
    const auto* f = std::get_if<float>(&stored);
    const auto* s = std::get_if<std::string>(&stored);
    switch (encoding) {
        case StateSchema::Encoding::Int: if (i) return int64_t{*i}; break;
        // Any int but 0 reads as true, though writeKey() stores just 0 and 1.
        case StateSchema::Encoding::Bool: if (i) return *i != 0; break;
        case StateSchema::Encoding::Float: if (f) return *f; break;
        case StateSchema::Encoding::U64Text:
            if (uint64_t v = 0; s && parseNumber(*s, v)) return v;
            break;
        case StateSchema::Encoding::Text: if (s) return *s; break;
    }
    return std::nullopt;
}

// Goes from absent (the default), through undecodable (the default, with the stored value beside
// it), to decoded, where the key's own rule has the last word.
Reading readDeclared(const engine::SettingsStore& store, const StateSchema::Key& key) {
    const engine::SettingsStore::Value* stored = store.find(key.name);
    if (!stored) return {key.defaultValue, {}};
    const std::optional<StateValue> value = decoded(*stored, key.encoding);
    if (!value) return {key.defaultValue, *stored};
    // A key without a rule takes any value that decodes.
    if (!key.usable) return {*value, {}};
    StateValue used = key.usable(*value);
    // The rule answers with the value the game would use. If it caps at 10 and 12 is stored, the
    // reading is 10 with 12 as unusable; a stored 7 comes back unchanged and is reported as plain.
    if (used == *value) return {std::move(used), {}};
    return {std::move(used), *stored};
}

// A declared key, a run-time field, or else a key the game did not declare, as the store holds it.
Reading readState(engine::Runtime& runtime, const std::string& name) {
    const auto& schema = runtime.service<StateSchema>();
    // On equal names a declared key wins over a run-time field, and a field over a raw store
    // entry.
    if (const StateSchema::Key* key = schema.findKey(name)) return readDeclared(runtime.store(), *key);
    for (const auto& field : schema.fields())
        if (field.name == name) return {field.read(), {}};
    const auto* raw = runtime.store().find(name);
    // Only undeclared names can fail here; a declared key that was never stored has already been
    // answered with its default.
    if (!raw) throw ScriptError("unknown key " + name);
    return {std::visit([](const auto& v) { return StateValue(v); }, *raw), {}};
}

// A script word as a value of the key's type; a value the type cannot hold is refused.
StateValue parseTyped(const StateSchema::Key& key, const std::string& text) {
    // Each case returns the variant alternative that belongs to its encoding. writeKey() and the
    // comparison in expect both rely on that.
    switch (key.encoding) {
        case StateSchema::Encoding::Int: {
            // Read as an int and widened afterwards, so 3000000000 is refused here instead of
            // being cut short when writeKey() narrows it again.
            int v = 0;
            if (!parseNumber(text, v)) throw ScriptError(key.name + " takes a 32-bit int, not '" + text + "'");
            return int64_t{v};
        }
        case StateSchema::Encoding::Bool: {
            bool v = false;
            if (!parseBool(text, v)) throw ScriptError(key.name + " takes true or false, not '" + text + "'");
            return v;
        }
        case StateSchema::Encoding::Float: {
            float v = 0;
            if (!parseFloat(text, v)) throw ScriptError(key.name + " takes a finite float, not '" + text + "'");
            return v;
        }
        case StateSchema::Encoding::U64Text: {
            uint64_t v = 0;
            if (!parseNumber(text, v)) throw ScriptError(key.name + " takes an unsigned 64-bit integer, not '" + text + "'");
            return v;
        }
        case StateSchema::Encoding::Text: return text;
    }
    return text;
}

// A script word read as the same kind of value as `like`; nothing when it is not one.
std::optional<StateValue> parseLike(const StateValue& like, const std::string& text) {
    // The present value decides how the word is read: against a bool, "1" means true; against an
    // int64_t it is the number 1; against a string it stays text and cannot fail.
    return std::visit([&](const auto& v) -> std::optional<StateValue> {
        using V = std::decay_t<decltype(v)>;
        V parsed{};
        if constexpr (std::is_same_v<V, std::string>) return text;
        else if constexpr (std::is_same_v<V, bool>) { if (parseBool(text, parsed)) return parsed; }
        else if constexpr (std::is_same_v<V, float>) { if (parseFloat(text, parsed)) return parsed; }
        else if (parseNumber(text, parsed)) return parsed;
        return std::nullopt;
    }, like);
}

// The value must hold the alternative that fits the key's encoding, as parseTyped() returns it;
// with another one std::get throws.
void writeKey(engine::SettingsStore& store, const StateSchema::Key& key, const StateValue& value) {
    switch (key.encoding) {
        case StateSchema::Encoding::Int: store.setInt(key.name, static_cast<int>(std::get<int64_t>(value))); break;
        case StateSchema::Encoding::Bool: store.setInt(key.name, std::get<bool>(value) ? 1 : 0); break;
        case StateSchema::Encoding::Float: store.setFloat(key.name, std::get<float>(value)); break;
        // Kept as decimal text, since an int could not hold the upper part of the 64-bit range.
        // decoded() parses it back.
        case StateSchema::Encoding::U64Text: store.setString(key.name, std::to_string(std::get<uint64_t>(value))); break;
        case StateSchema::Encoding::Text: store.setString(key.name, std::get<std::string>(value)); break;
    }
}

engine::OperationArg parseArg(const ScriptWord& word) {
    // Quotes force a string, so "5" in quotes stays text where a bare 5 becomes an int.
    if (word.quoted) return word.text;
    if (word.text == "true") return true;
    if (word.text == "false") return false;
    int i = 0;
    // Int is tried before float: 2 is passed as an int, 2.5 as a float, and so is 3000000000,
    // which is too large for an int.
    if (parseNumber(word.text, i)) return i;
    float f = 0;
    if (parseFloat(word.text, f)) return f;
    throw ScriptError("argument '" + word.text + "' is neither an int, a float, a bool nor a \"string\"");
}

StateSchema& schemaOf(HeadlessDriver& d) { return d.runtime().service<StateSchema>(); }

// The name `press` finds this object by: its own, or its path from the root when an earlier object
// has the same name.
std::string pressName(const engine::Scene& scene, const engine::GameObject& object) {
    // The search returns one object for a name, so comparing addresses tells whether the plain
    // name would lead to this object or to a namesake.
    if (scene.findIncludingInactive(object.name()) == &object) return object.name();
    std::string path = object.name();
    // Climbs to the root and puts each parent in front: Close under Menu under Canvas becomes
    // "Canvas/Menu/Close".
    for (const engine::GameObject* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
    return path;
}

// The buttons a player could press now: interactable, with their middle on the screen; "covered"
// are those under another element or a full-screen video, which `press` still reaches but a tap
// would not.
json buttonsOnScreen(HeadlessDriver& d) {
    engine::Runtime& runtime = d.runtime();
    const auto& ui = runtime.service<engine::UiEventSystem>();
    const auto& render = runtime.service<engine::RenderSystem>();
    const auto& input = runtime.service<engine::Input>();
    const Vec2 screen = runtime.screenSize();
    json open = json::array(), covered = json::array();
    for (const auto& root : runtime.scene().roots())
        for (engine::Button* button : root->getComponentsInChildren<engine::Button>()) {
            if (!button->isInteractable()) continue;
            const Vec2 device = render.deviceRect(button->gameObject()).center();
            // The test is on the middle of the button, edges included; a button that sticks out
            // but has its middle on the screen still counts.
            if (device.x < 0 || device.y < 0 || device.x > screen.x || device.y > screen.y) continue;
            const Vec2 point = render.screenToDevice(device);  // the flip is its own inverse
            // A cover above the UI layer leaves hit null without asking the UI, and the button
            // then goes to "covered".
            const engine::Graphic* hit =
                input.isCoveredAbove(engine::InputLayer::Ui, point) ? nullptr : ui.raycast(point);
            // The topmost graphic may be a label inside the button, so the nearest Selectable from
            // there upwards is compared. Another control nested in the button counts as a cover.
            const bool reached = hit && hit->gameObject().getComponentInParent<engine::Selectable>() == button;
            (reached ? open : covered).push_back(pressName(runtime.scene(), button->gameObject()));
        }
    return {{"buttons", open}, {"covered", covered}};
}

// A tap on the field focuses it; then each character arrives as its own text event, one a frame,
// so the field's own rules (character limit, one line) apply. A line break is the enter key. When
// the field goes meanwhile (an enter that restarts the game), typing stops and the answer holds the
// text it last had.
json typeInto(HeadlessDriver& d, const ScriptWord& name, const std::string& text) {
    engine::GameObject& target = d.object(name);
    auto* field = target.getComponent<engine::InputField>();
    if (!field) throw ScriptError("'" + target.name() + "' has no input field");
    // Watches the object without keeping it alive. Each frame below may destroy it, and field
    // would then dangle.
    const std::weak_ptr<const void> alive = target.lifetime();
    // Recorded with an empty text, so on replay this function does the click and its loop has
    // nothing to send. With the full text the characters would arrive twice, once from here and
    // once as recorded inputs.
    d.actsDirectly({name, {"", true}});  // the focusing click; the characters are inputs
    const bool focused = field->simulateClick();
    json answer = {{"type", target.name()}, {"focused", focused}, {"value", field->text()}};
    auto& input = d.runtime().service<engine::Input>();
    // A field that did not take the focus gets no characters; the answer then says focused: false
    // with the text unchanged.
    for (size_t i = 0; focused && i < text.size();) {
        // Counts the bytes of one UTF-8 character: the bytes after the first look like 10xxxxxx.
        // For "é", C3 A9, length becomes 2, and both bytes go out in one event.
        size_t length = 1;
        while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) ++length;
        if (text[i] == '\n' || text[i] == '\r') input.key(SDLK_RETURN);
        else input.text(text.substr(i, length));
        i += length;
        d.frames(1);
        // Must come before field is touched again. The answer keeps the text read after the
        // character before.
        if (alive.expired()) {
            answer["gone"] = true;
            break;
        }
        answer["value"] = field->text();
    }
    return answer;
}

json callableOperations(HeadlessDriver& d) {
    json found = json::array();
    for (const auto& operation : d.runtime().service<engine::Operations>().callable()) {
        json params = json::array();
        // The types are listed in the order in which call takes its arguments, under the names its
        // help uses.
        for (const auto type : operation.params) {
            switch (type) {
            case engine::Operations::ParamType::Int: params.push_back("int"); break;
            case engine::Operations::ParamType::Float: params.push_back("float"); break;
            case engine::Operations::ParamType::Bool: params.push_back("bool"); break;
            case engine::Operations::ParamType::String: params.push_back("string"); break;
            }
        }
        found.push_back({{"name", operation.name}, {"params", params}});
    }
    return {{"operations", found}};
}

json screenshot(HeadlessDriver& d, const std::string& file) {
    auto& render = d.runtime().service<engine::RenderSystem>();
    // A run that draws nothing has no device until the first screenshot. It stays attached
    // afterwards, so later screenshots reuse it, and frames in between are still not drawn.
    if (!render.device()) attachOffscreenDevice(d.game(), false);
    try {
        render.screenshot(file);
    } catch (const std::exception& e) {
        throw ScriptError(e.what());
    }
    return {{"screenshot", file}};
}

// One "PATH<tab>WIDTH<tab>HEIGHT" line a picture (anvil-pictures reads them).
json pictureSizes(HeadlessDriver& d, const std::string& file) {
    auto& render = d.runtime().service<engine::RenderSystem>();
    // Without a device there is no texture cache to ask, so this is an error rather than an empty
    // file.
    if (!render.device()) throw ScriptError("no picture was drawn: run with --render, or take a screenshot first");
    engine::TextureCache& textures = render.device()->textures();
    textures.finishWork();  // the sizes still on the workers were asked for too
    const engine::TextureCache::Sizes& sizes = textures.largestSizes();
    std::ofstream out(file);
    for (const auto& [path, size] : sizes) out << path << '\t' << size.first << '\t' << size.second << '\n';
    // Closing writes out what is still buffered, so the test after it covers a failed open, a
    // failed write and a full disk together.
    out.close();
    if (!out) throw ScriptError("cannot write " + file);
    return {{"picture-sizes", file}, {"pictures", sizes.size()}};
}

const engine::Text& labelOf(const engine::GameObject& target) {
    const auto* label = target.getComponent<engine::Text>();
    // The object's own label goes before one further down, so a button can be named although its
    // text sits on a child.
    if (!label) label = target.getComponentInChildren<engine::Text>(true);
    if (!label) throw ScriptError("'" + target.name() + "' has no text label");
    return *label;
}

}  // namespace

ScriptWords splitScriptLine(const std::string& line) {
    ScriptWords words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // A # starts a comment only where a word could begin: a#b is one word, and inside quotes #
        // is an ordinary character.
        if (i >= line.size() || line[i] == '#') break;
        ScriptWord word;
        // Quotes count only at the start of a word. In ab"c d" they are plain characters, and the
        // result is the two words ab"c and d".
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') { closed = true; break; }
                // n, r and t become control characters; any other character after a backslash
                // stands for itself, which is how a quote or a backslash gets into a text. A
                // backslash that ends the line is kept, and the quote is then unclosed.
                if (c == '\\' && i < line.size()) {
                    const char e = line[i++];
                    word.text += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
                } else {
                    word.text += c;
                }
            }
            if (!closed) throw ScriptError("unclosed quote");
            // Lets "" be a word of its own, and lets parseArg() and execute() tell a string from a
            // bare word.
            word.quoted = true;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word.text += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

// Each entry holds a name, its arguments and meaning for the help, the least and greatest argument
// count, and the function. execute() checks the count first, so the functions index their
// arguments without testing.
std::vector<ScriptCommand> standardCommands() {
    using Args = const ScriptWords&;
    using D = HeadlessDriver&;
    constexpr size_t kAny = ScriptCommand::kAnyCount;
    return {
        {"tap", "X Y", "a 0.05 s touch at fractions X, Y of the screen (origin bottom left)", 2, 2,
         [](D d, Args a) -> json {
             const Vec2 p = d.screenPoint(a[0], a[1]);
             d.touchPath(p, p, 0.05);
             return {{"tap", {number(p.x), number(p.y)}}};
         }},
        {"touch", "X1 Y1 X2 Y2 SECONDS", "a touch moving from one point to the other over SECONDS", 5, 5,
         [](D d, Args a) -> json {
             const Vec2 from = d.screenPoint(a[0], a[1]), to = d.screenPoint(a[2], a[3]);
             const double seconds = parseDouble(a[4], "SECONDS");
             if (seconds < 0 || seconds > 600) throw ScriptError("SECONDS must lie within 0…600");
             d.touchPath(from, to, seconds);
             return {{"touch", {number(from.x), number(from.y), number(to.x), number(to.y)}}, {"seconds", seconds}};
         }},
        {"swipe", "up|down|left|right", "a 0.1 s touch from the centre over 30 % of the screen", 1, 1,
         [](D d, Args a) -> json {
             const Vec2 screen = d.runtime().screenSize();
             // From the middle, 30 % either way ends at 0.8 or 0.2 of the width or height, so the
             // path stays on the screen.
             const Vec2 centre = screen / 2;
             const std::string& way = a[0].text;
             Vec2 delta;
             if (way == "up")
                 delta = {0, 0.3f * screen.y};
             else if (way == "down")
                 delta = {0, -0.3f * screen.y};
             else if (way == "left")
                 delta = {-0.3f * screen.x, 0};
             else if (way == "right")
                 delta = {0.3f * screen.x, 0};
             else
                 throw ScriptError("swipe takes up, down, left or right, not '" + way + "'");
             d.touchPath(centre, centre + delta, 0.1);
             return {{"swipe", way}};
         }},
        {"key", "NAME", "press the key SDL names NAME (any case: space, 2, m, escape) as the window does", 1, 1,
         [](D d, Args a) -> json {
             const SDL_Keycode key = SDL_GetKeyFromName(a[0].text.c_str());
             if (key == SDLK_UNKNOWN) throw ScriptError("unknown key name '" + a[0].text + "'");
             sendKeyDown(d.runtime(), key, false);
             // One frame lets the game act on the key before the next line of the script is read.
             d.frames(1);
             return {{"key", SDL_GetKeyName(key)}};
         }},
        {"wait", "SECONDS", "advance SECONDS in frames of 1/60 s of real time", 1, 1,
         [](D d, Args a) -> json {
             const double seconds = parseDouble(a[0], "SECONDS");
             if (seconds < 0 || seconds > 86400) throw ScriptError("SECONDS must lie within 0…86400");
             // Rounded to whole frames: 0.01 s is 0.6 of a frame and runs one, 0.005 s is 0.3 and
             // runs none.
             d.frames(static_cast<int>(std::lround(seconds / HeadlessDriver::kFrame)));
             return {{"wait", seconds}, {"frame", d.runtime().frameCount()}};
         }},
        {"frames", "N", "advance N frames of 1/60 s", 1, 1,
         [](D d, Args a) -> json {
             int n = 0;
             // 5,184,000 frames are 86400 s at 60 a second, the same limit as for wait.
             if (!parseNumber(a[0].text, n) || n < 0 || n > 5'184'000)
                 throw ScriptError("N must be a whole number of frames");
             d.frames(n);
             return {{"frames", n}, {"frame", d.runtime().frameCount()}};
         }},
        {"press", "NAME", "click the button on NAME as a player would (not when inactive or locked)", 1, 1,
         [](D d, Args a) -> json {
             engine::GameObject& target = d.object(a[0]);
             auto* button = target.getComponent<engine::Button>();
             if (!button) throw ScriptError("'" + target.name() + "' has no button");
             // Announced ahead of the click, so that the record has the command even if the click
             // throws. The checks above come earlier still: a wrong name is not recorded.
             d.actsDirectly(a);
             const bool clicked = button->simulateClick();
             return {{"press", target.name()}, {"clicked", clicked}};
         }},
        {"buttons", "", "the buttons on screen a player can press, named as press takes them", 0, 0,
         [](D d, Args) { return buttonsOnScreen(d); }},
        {"type", "NAME \"TEXT\"", "type TEXT into the input field on NAME as a player would (\\n: enter)", 2, 2,
         [](D d, Args a) { return typeInto(d, a[0], a[1].text); }},
        {"call", "Class.Operation [ARG…]", "a bound operation with int, float, bool or \"string\" args", 1, kAny,
         [](D d, Args a) -> json {
             engine::OperationArgs args;
             for (size_t i = 1; i < a.size(); ++i) args.push_back(parseArg(a[i]));
             auto& operations = d.runtime().service<engine::Operations>();
             try {
                 // A wrong name or argument list should fail here, before the command is
                 // announced; an error from the operation itself comes after it and is noted in
                 // the record as a failure.
                 operations.check(a[0].text, args);
                 d.actsDirectly(a);
                 operations.call(a[0].text, args);
             } catch (const engine::OperationError& e) {
                 throw ScriptError(e.what());
             }
             return {{"call", a[0].text}};
         }},
        {"operations", "", "the operations call reaches now, with their parameter types", 0, 0,
         [](D d, Args) { return callableOperations(d); }},
        {"set", "KEY VALUE", "write a player-state value, typed by the key table", 2, 2,
         [](D d, Args a) -> json {
             const StateSchema::Key* key = schemaOf(d).findKey(a[0].text);
             if (!key) throw ScriptError("unknown key " + a[0].text);
             // Parsed before the command is announced, so a value the key cannot hold reaches
             // neither the record nor the store.
             const StateValue value = parseTyped(*key, a[1].text);
             d.actsDirectly(a);
             writeKey(d.runtime().store(), *key, value);
             return {{"set", key->name}, {"value", toJson(value)}};
         }},
        {"get", "KEY", "a player-state value or run-time field as the game reads it", 1, 1,
         [](D d, Args a) -> json {
             const Reading reading = readState(d.runtime(), a[0].text);
             json answer = {{"get", a[0].text}, {"value", toJson(reading.value)}};
             // "usable" and "stored" appear only when the game passes over the stored value; an
             // ordinary answer has just the key and its value.
             if (reading.unusable) {
                 answer["usable"] = false;  // the game reads the value instead
                 answer["stored"] = toJson(*reading.unusable);
             }
             return answer;
         }},
        {"state", "", "every player-state key, and \"runtime\": scene, page, flags…", 0, 0,
         [](D d, Args) -> json {
             // Misread values are gathered apart, so each key in the answer keeps the value the
             // game uses.
             json answer = json::object(), unusable = json::object();
             for (const auto& key : schemaOf(d).keys()) {
                 const Reading reading = readDeclared(d.runtime().store(), key);
                 answer[key.name] = toJson(reading.value);
                 if (reading.unusable) unusable[key.name] = toJson(*reading.unusable);
             }
             json run = json::object();
             for (const auto& field : schemaOf(d).fields()) run[field.name] = toJson(field.read());
             answer["runtime"] = run;
             if (!unusable.empty()) answer["unusable"] = unusable;  // stored, but read otherwise
             return answer;
         }},
        {"text", "NAME", "the text of the label on NAME as the game set it (with tags)", 1, 1,
         [](D d, Args a) -> json {
             engine::GameObject& target = d.object(a[0]);
             return {{"text", target.name()}, {"value", labelOf(target).text()}};
         }},
        {"active", "NAME", "whether NAME is active in the hierarchy", 1, 1,
         [](D d, Args a) -> json {
             engine::GameObject& target = d.object(a[0]);
             return {{"active", target.name()}, {"value", target.activeInHierarchy()}};
         }},
        {"expect", "KEY VALUE", "exit 1 with a message when KEY or a run-time field differs", 2, 2,
         [](D d, Args a) -> json {
             const Reading reading = readState(d.runtime(), a[0].text);
             const StateSchema::Key* key = schemaOf(d).findKey(a[0].text);
             // A declared key takes its type's values; anything else compares as the same kind of value.
             const std::optional<StateValue> expected = key ? parseTyped(*key, a[1].text) : parseLike(reading.value, a[1].text);
             // An empty expected equals no value. A word of the wrong kind therefore counts as a
             // failed expectation for a field, status 1, whereas for a declared key parseTyped()
             // has already thrown, status 2. Floats can be compared exactly because both sides are
             // floats: the word 0.05 parses to 0.05f.
             if (expected != reading.value)
                 throw ExpectationFailed(a[0].text + " is " + dump(toJson(reading.value)) + ", expected " +
                                         (expected ? dump(toJson(*expected)) : quoted(a[1].text)));
             return {{"expect", a[0].text}, {"value", toJson(reading.value)}, {"ok", true}};
         }},
        {"expect-text", "NAME TEXT", "exit 1 with a message when the label's text differs", 2, 2,
         [](D d, Args a) -> json {
             engine::GameObject& target = d.object(a[0]);
             const std::string& text = labelOf(target).text();
             // Compared as the game set it, tags included and byte for byte.
             if (text != a[1].text)
                 throw ExpectationFailed("text of " + target.name() + " is " + quoted(text) + ", expected " + quoted(a[1].text));
             return {{"text", target.name()}, {"value", text}};
         }},
        {"settle", "", "run frames until no network transfer is in flight (at most 10 s of real time)", 0, 0,
         [](D d, Args) { return d.settleAnswer(d.settle()); }},
        {"screenshot", "FILE.png", "render the current frame off-screen into FILE.png", 1, 1,
         [](D d, Args a) { return screenshot(d, a[0].text); }},
        {"picture-sizes", "FILE", "write the largest size each picture was drawn at so far into FILE", 1, 1,
         [](D d, Args a) { return pictureSizes(d, a[0].text); }},
    };
}

std::function<void(const ScriptWords&)> recordedCommands(Game& game) {
    // The stream is declared before the driver because the driver is built with a reference to it.
    // Without a buffer it drops whatever is written.
    struct Silent {
        std::ostream out{nullptr};
        HeadlessDriver driver;
        explicit Silent(Game& game) : driver(game, out) {}
    };
    // std::function must be copyable, so its copies share this one driver. The driver refers to
    // the game, which has to outlive them. Errors from execute() pass through to the caller.
    auto silent = std::make_shared<Silent>(game);
    return [silent](const ScriptWords& words) { silent->driver.execute(words); };
}

void attachOffscreenDevice(Game& game, bool drawEveryFrame) {
    engine::Runtime& runtime = game.runtime();
    engine::RenderConfig config;
    config.assetsRoot = game.assets();
    // The callback holds a reference to the runtime, whose render system takes over the device
    // below.
    config.report = [&runtime](std::string_view m) { runtime.log().warning(m); };
    const Vec2 screen = runtime.screenSize();
    // The picture size is fixed by the screen size at this moment.
    auto device = engine::RenderDevice::offscreen(static_cast<int>(screen.x), static_cast<int>(screen.y), config);
    // When drawing just for screenshots, the frame budget and workers stay at the device's own
    // settings.
    if (drawEveryFrame) {
        // As the window plays: new pictures are made off the frame.
        device->textures().setFrameBudget(engine::TextureCache::kPlayFrameBudget);
        device->textures().setWorkers(engine::TextureCache::kPlayWorkers);
    }
    runtime.service<engine::RenderSystem>().attach(std::move(device), drawEveryFrame);
}

std::string scriptCommandsHelp() {
    std::string help = "Script commands (--headless; one a line, # starts a comment, one JSON answer a line):\n";
    constexpr size_t kColumn = 32;
    for (const ScriptCommand& command : standardCommands()) {
        const std::string usage = "  " + command.usage();
        // Counted by character because the … in some argument lists takes three bytes but one
        // column; counting bytes would shift the text after it.
        const auto width = static_cast<size_t>(std::count_if(usage.begin(), usage.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // characters, not UTF-8 bytes
        }));
        // Usage shorter than 32 columns is padded to that width; longer usage gets a single space
        // before its meaning.
        help += usage + std::string(width < kColumn ? kColumn - width : 1, ' ') + command.meaning + "\n";
    }
    return help;
}

HeadlessDriver::HeadlessDriver(Game& game, std::ostream& out)
    : game_(game), runtime_(game.runtime()), out_(out), commands_(standardCommands()) {
    // Applies to the game's runtime as a whole, so building the silent driver for a replay sets it
    // too.
    runtime_.setCommitPacing(engine::CommitPacing::RealTime);
}

void HeadlessDriver::frames(int count) {
    // Stops early when the game asks to quit, so fewer frames than count may run. That is why the
    // answers of wait and frames carry the actual frame count.
    for (int i = 0; i < count && !runtime_.quitRequested(); ++i) runtime_.tick(kFrame);
}

int HeadlessDriver::settle() {
    // Frames keep pace with the network: each waits up to a frame's time for news, so the game
    // lives through the exchange in about the time it takes.
    auto& http = runtime_.service<engine::HttpClient>();
    const auto until = std::chrono::steady_clock::now() + kSettleLongest;
    // With nothing in flight no frame runs at all. The steady clock keeps the limit right when the
    // system time is changed.
    while (http.transfersInFlight() > 0 && std::chrono::steady_clock::now() < until && !runtime_.quitRequested()) {
        // Whole milliseconds: 1/60 s is 16.67 and is cut to 16.
        http.waitForActivity(static_cast<int>(kFrame * 1000));
        runtime_.tick(kFrame);
    }
    // Not 0 when the time ran out or the game quit first; settleAnswer() then reports settle as
    // false.
    return http.transfersInFlight();
}

json HeadlessDriver::settleAnswer(int inFlight) const {
    return {{"settle", inFlight == 0}, {"transfers", inFlight}, {"frame", runtime_.frameCount()}};
}

Vec2 HeadlessDriver::screenPoint(const ScriptWord& x, const ScriptWord& y) const {
    const double fx = parseDouble(x, "X"), fy = parseDouble(y, "Y");
    // Both ends are allowed: 0 and 1 are the edges of the screen. On a width of 1080, 0.5 gives
    // 540.
    if (fx < 0 || fx > 1 || fy < 0 || fy > 1) throw ScriptError("screen fractions must lie within 0…1");
    const Vec2 screen = runtime_.screenSize();
    return {static_cast<float>(fx * screen.x), static_cast<float>(fy * screen.y)};
}

void HeadlessDriver::touchPath(Vec2 from, Vec2 to, double seconds) {
    auto& input = runtime_.service<engine::Input>();
    // 0.05 s makes 3 steps: Down, Moves at 1/3 and 2/3 of the way, Up, each followed by a frame,
    // so 4 frames in all. With 0 s there is still one step, a Down and an Up in separate frames.
    const int steps = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
    input.touch(kScriptTouch, engine::TouchPhase::Down, from);
    runtime_.tick(kFrame);
    for (int i = 1; i < steps; ++i) {
        input.touch(kScriptTouch, engine::TouchPhase::Move, engine::lerp(engine::Vec3(from), engine::Vec3(to), float(i) / steps).xy());
        runtime_.tick(kFrame);
    }
    // The loop above does not stop on a quit request as frames() does, so the touch gets its Up
    // and is not left held.
    input.touch(kScriptTouch, engine::TouchPhase::Up, to);
    runtime_.tick(kFrame);
}

engine::GameObject& HeadlessDriver::object(const ScriptWord& name) const {
    // Inactive objects are found as well; the active command could not answer false without them.
    engine::GameObject* found = runtime_.scene().findIncludingInactive(name.text);
    if (!found) throw ScriptError("no object named '" + name.text + "' in scene " + runtime_.scene().name());
    return *found;
}

// To be called from a running command, before it changes anything: running_ must point at the
// command's word, and the record should have the command ahead of its effects.
void HeadlessDriver::actsDirectly(const ScriptWords& args) {
    // Set with or without a recorder; execute() uses it to tell whether a failure came after this
    // point.
    actedDirectly_ = true;
    if (!game_.recorder()) return;
    ScriptWords recorded = args;
    // execute() cut the command's name off the arguments; it goes back in front so that the
    // recorded words can be passed to execute() as they are.
    recorded.insert(recorded.begin(), *running_);
    game_.recorder()->command(recorded);
}

void HeadlessDriver::execute(const ScriptWords& words) {
    // Needs at least one word, or at() throws; run() skips lines that have none.
    const std::string& name = words.at(0).text;
    auto command = std::find_if(commands_.begin(), commands_.end(), [&](const ScriptCommand& c) { return c.name == name; });
    // A command name in quotes is refused even when it matches.
    if (words[0].quoted || command == commands_.end()) throw ScriptError("unknown command '" + name + "'");
    const size_t count = words.size() - 1;
    if (count < command->minArgs || count > command->maxArgs) throw ScriptError("usage: " + command->usage());
    const ScriptWords args(words.begin() + 1, words.end());
    // Points into the caller's words and is good for this call only.
    running_ = &words[0];
    actedDirectly_ = false;
    json answer;
    try {
        answer = command->run(*this, args);
    } catch (const std::exception& e) {
        // A command that failed before actsDirectly() is not in the record, so its failure is not
        // noted there either.
        if (actedDirectly_ && game_.recorder()) game_.recorder()->commandFailed(e.what());
        // Rethrown as it was, so that run() can still tell a failed expectation from other errors.
        // No answer is printed for a failed command.
        throw;
    }
    print(answer);
}

void HeadlessDriver::print(const json& answer) {
    out_ << dump(answer) << '\n';
    // Flushed line by line, so a program that reads the answers through a pipe gets each one as
    // its command ends.
    out_.flush();
}

int HeadlessDriver::run(std::istream& script, std::ostream& errors) {
    // The first line acts on what a player first sees: the start scene after its first frame.
    frames(1);
    std::string line;
    int number = 0;
    int status = 0;
    // status is tested before getline(), so no further line is read after a failure.
    while (status == 0 && !runtime_.quitRequested() && std::getline(script, line)) {
        // Blank lines and comments count too, so the number in a message matches the line in the
        // script.
        ++number;
        try {
            const ScriptWords words = splitScriptLine(line);
            if (!words.empty()) execute(words);
        } catch (const ExpectationFailed& e) {
            // Handled ahead of the general case, which keeps a failed expectation, status 1, apart
            // from a broken script, status 2.
            errors << "script:" << number << ": expect failed: " << e.what() << '\n';
            status = 1;
        } catch (const std::exception& e) {
            errors << "script:" << number << ": error: " << e.what() << '\n';
            status = 2;
        }
    }
    // Still 0 when the game quit before the script's end; the remaining lines are then not run.
    return status;
}

}  // namespace anvil

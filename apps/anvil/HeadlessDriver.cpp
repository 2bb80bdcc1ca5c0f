#include "apps/anvil/HeadlessDriver.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Operations.h"
#include "engine/core/StateSchema.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace anvil {

using nlohmann::json;
using engine::StateSchema;
using engine::StateValue;
using engine::Vec2;

namespace {

constexpr engine::TouchId kScriptTouch = 1;

json toJson(const StateValue& value) {
    return std::visit([](const auto& v) { return json(v); }, value);
}

template <class T>
bool parseNumber(const std::string& text, T& value) {
    auto [p, e] = std::from_chars(text.data(), text.data() + text.size(), value);
    return e == std::errc() && p == text.data() + text.size() && !text.empty();
}

double parseDouble(const std::string& text, const char* what) {
    double v = 0;
    if (!parseNumber(text, v) || !std::isfinite(v)) throw ScriptError(std::string(what) + " must be a number, not '" + text + "'");
    return v;
}

// Reads a key as the game encodes it, or as the store holds it when the game declared no such key.
StateValue readKey(const engine::SettingsStore& store, const StateSchema& schema, const std::string& key) {
    const StateSchema::Key* k = schema.findKey(key);
    if (!k) {
        for (const auto& field : schema.fields())
            if (field.name == key) return field.read();
        const auto* raw = store.find(key);
        if (!raw) throw ScriptError("unknown key " + key);
        return std::visit([](const auto& v) -> StateValue {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, int>) return int64_t{v};
            else if constexpr (std::is_same_v<V, float>) return double{v};
            else return v;
        }, *raw);
    }
    switch (k->encoding) {
        case StateSchema::Encoding::Int: return int64_t{store.getInt(key, static_cast<int>(std::get<int64_t>(k->defaultValue)))};
        case StateSchema::Encoding::Bool: return store.getInt(key, std::get<bool>(k->defaultValue) ? 1 : 0) != 0;
        case StateSchema::Encoding::Float:
            return static_cast<double>(store.getFloat(key, static_cast<float>(std::get<double>(k->defaultValue))));
        case StateSchema::Encoding::U64Text: {
            const std::string text = store.getString(key, std::to_string(std::get<uint64_t>(k->defaultValue)));
            uint64_t v = 0;
            if (!parseNumber(text, v)) return text;  // shown as stored, for the developer to see
            return v;
        }
        case StateSchema::Encoding::Text: return store.getString(key, std::get<std::string>(k->defaultValue));
    }
    return {};
}

// An undeclared key or a run-time field against a script word: numbers by value, the rest as text.
bool sameUntyped(const StateValue& actual, const std::string& text) {
    double number = 0;
    if (parseNumber(text, number)) {
        if (auto* d = std::get_if<double>(&actual)) return *d == number;
        if (auto* i = std::get_if<int64_t>(&actual)) return static_cast<double>(*i) == number;
        if (auto* u = std::get_if<uint64_t>(&actual)) return std::to_string(*u) == text;
    }
    if (auto* str = std::get_if<std::string>(&actual)) return *str == text;
    return toJson(actual).dump() == text;
}

StateValue parseTyped(const StateSchema::Key* key, const std::string& text) {
    const auto encoding = key ? key->encoding : StateSchema::Encoding::Text;
    const std::string name = key ? key->name : "value";
    switch (encoding) {
        case StateSchema::Encoding::Int: {
            int v = 0;
            if (!parseNumber(text, v)) throw ScriptError(name + " takes an int, not '" + text + "'");
            return int64_t{v};
        }
        case StateSchema::Encoding::Bool:
            if (text == "true" || text == "1") return true;
            if (text == "false" || text == "0") return false;
            throw ScriptError(name + " takes true or false, not '" + text + "'");
        case StateSchema::Encoding::Float: return parseDouble(text, name.c_str());
        case StateSchema::Encoding::U64Text: {
            uint64_t v = 0;
            if (!parseNumber(text, v)) throw ScriptError(name + " takes an unsigned 64-bit integer, not '" + text + "'");
            return v;
        }
        case StateSchema::Encoding::Text: return text;
    }
    return text;
}

void writeKey(engine::SettingsStore& store, const StateSchema::Key& key, const StateValue& value) {
    switch (key.encoding) {
        case StateSchema::Encoding::Int: store.setInt(key.name, static_cast<int>(std::get<int64_t>(value))); break;
        case StateSchema::Encoding::Bool: store.setInt(key.name, std::get<bool>(value) ? 1 : 0); break;
        case StateSchema::Encoding::Float: store.setFloat(key.name, static_cast<float>(std::get<double>(value))); break;
        case StateSchema::Encoding::U64Text: store.setString(key.name, std::to_string(std::get<uint64_t>(value))); break;
        case StateSchema::Encoding::Text: store.setString(key.name, std::get<std::string>(value)); break;
    }
}

engine::OperationArg parseArg(const std::string& word, bool quoted) {
    if (quoted) return word;
    if (word == "true") return true;
    if (word == "false") return false;
    int i = 0;
    if (parseNumber(word, i)) return i;
    float f = 0;
    if (parseNumber(word, f)) return f;
    throw ScriptError("argument '" + word + "' is neither an int, a float, a bool nor a \"string\"");
}

}  // namespace

std::vector<std::string> splitScriptLine(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') { closed = true; break; }
                if (c == '\\' && i < line.size()) {
                    const char e = line[i++];
                    word += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
                } else {
                    word += c;
                }
            }
            if (!closed) throw ScriptError("unclosed quote");
            words.push_back('"' + word);  // the mark tells a quoted word from a bare one
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
            words.push_back(word);
        }
    }
    return words;
}

namespace {
bool isQuoted(const std::string& word) { return !word.empty() && word[0] == '"'; }
std::string unquote(const std::string& word) { return isQuoted(word) ? word.substr(1) : word; }
}  // namespace

void HeadlessDriver::frames(int count) {
    for (int i = 0; i < count && !runtime_.quitRequested(); ++i) runtime_.tick(kFrame);
}

Vec2 HeadlessDriver::screenPoint(const std::string& x, const std::string& y) const {
    const double fx = parseDouble(x, "X"), fy = parseDouble(y, "Y");
    if (fx < 0 || fx > 1 || fy < 0 || fy > 1) throw ScriptError("screen fractions must lie within 0…1");
    const Vec2 screen = runtime_.screenSize();
    return {static_cast<float>(fx * screen.x), static_cast<float>(fy * screen.y)};
}

void HeadlessDriver::touchPath(Vec2 from, Vec2 to, double seconds) {
    auto& input = runtime_.service<engine::Input>();
    const int steps = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
    input.touch(kScriptTouch, engine::TouchPhase::Down, from);
    runtime_.tick(kFrame);
    for (int i = 1; i < steps; ++i) {
        input.touch(kScriptTouch, engine::TouchPhase::Move, engine::lerp(engine::Vec3(from), engine::Vec3(to), float(i) / steps).xy());
        runtime_.tick(kFrame);
    }
    input.touch(kScriptTouch, engine::TouchPhase::Up, to);
    runtime_.tick(kFrame);
}

engine::GameObject& HeadlessDriver::object(const std::string& name) const {
    engine::GameObject* found = runtime_.scene().findIncludingInactive(name);
    if (!found) throw ScriptError("no object named '" + name + "' in scene " + runtime_.scene().name());
    return *found;
}

void HeadlessDriver::execute(const std::vector<std::string>& words) {
    const std::string& command = words[0];
    auto need = [&](size_t count, const char* form) {
        if (words.size() != count + 1) throw ScriptError(std::string("usage: ") + form);
    };
    auto& schema = runtime_.service<StateSchema>();
    json answer;

    if (command == "tap") {
        need(2, "tap X Y");
        const Vec2 p = screenPoint(words[1], words[2]);
        touchPath(p, p, 0.05);
        answer = {{"tap", {p.x, p.y}}};
    } else if (command == "touch") {
        need(5, "touch X1 Y1 X2 Y2 SECONDS");
        const Vec2 a = screenPoint(words[1], words[2]), b = screenPoint(words[3], words[4]);
        const double seconds = parseDouble(words[5], "SECONDS");
        if (seconds < 0 || seconds > 600) throw ScriptError("SECONDS must lie within 0…600");
        touchPath(a, b, seconds);
        answer = {{"touch", {a.x, a.y, b.x, b.y}}, {"seconds", seconds}};
    } else if (command == "swipe") {
        need(1, "swipe up|down|left|right");
        const Vec2 screen = runtime_.screenSize();
        const Vec2 centre = screen / 2;
        Vec2 delta;
        if (words[1] == "up") delta = {0, 0.3f * screen.y};
        else if (words[1] == "down") delta = {0, -0.3f * screen.y};
        else if (words[1] == "left") delta = {-0.3f * screen.x, 0};
        else if (words[1] == "right") delta = {0.3f * screen.x, 0};
        else throw ScriptError("swipe takes up, down, left or right, not '" + words[1] + "'");
        touchPath(centre, centre + delta, 0.1);
        answer = {{"swipe", words[1]}};
    } else if (command == "wait") {
        need(1, "wait SECONDS");
        const double seconds = parseDouble(words[1], "SECONDS");
        if (seconds < 0 || seconds > 86400) throw ScriptError("SECONDS must lie within 0…86400");
        frames(static_cast<int>(std::lround(seconds / kFrame)));
        answer = {{"wait", seconds}, {"frame", runtime_.frameCount()}};
    } else if (command == "frames") {
        need(1, "frames N");
        int n = 0;
        if (!parseNumber(words[1], n) || n < 0 || n > 5'184'000) throw ScriptError("N must be a whole number of frames");
        frames(n);
        answer = {{"frames", n}, {"frame", runtime_.frameCount()}};
    } else if (command == "press") {
        need(1, "press NAME");
        engine::GameObject& target = object(unquote(words[1]));
        auto* button = target.getComponent<engine::Button>();
        if (!button) throw ScriptError("'" + target.name() + "' has no button");
        const bool clicked = button->simulateClick();
        answer = {{"press", target.name()}, {"clicked", clicked}};
    } else if (command == "call") {
        if (words.size() < 2) throw ScriptError("usage: call Class.Operation [ARG…]");
        engine::OperationArgs args;
        for (size_t i = 2; i < words.size(); ++i) args.push_back(parseArg(unquote(words[i]), isQuoted(words[i])));
        try {
            runtime_.service<engine::Operations>().call(words[1], args);
        } catch (const engine::OperationError& e) {
            throw ScriptError(e.what());
        }
        answer = {{"call", words[1]}};
    } else if (command == "set") {
        need(2, "set KEY VALUE");
        const StateSchema::Key* key = schema.findKey(words[1]);
        if (!key) throw ScriptError("unknown key " + words[1]);
        const StateValue value = parseTyped(key, unquote(words[2]));
        writeKey(runtime_.store(), *key, value);
        answer = {{"set", words[1]}, {"value", toJson(value)}};
    } else if (command == "get") {
        need(1, "get KEY");
        answer = {{"get", words[1]}, {"value", toJson(readKey(runtime_.store(), schema, words[1]))}};
    } else if (command == "state") {
        need(0, "state");
        for (const auto& key : schema.keys()) answer[key.name] = toJson(readKey(runtime_.store(), schema, key.name));
        json run = json::object();
        for (const auto& field : schema.fields()) run[field.name] = toJson(field.read());
        answer["runtime"] = run;
    } else if (command == "text" || command == "expect-text") {
        if (command == "text") need(1, "text NAME");
        else need(2, "expect-text NAME TEXT");
        engine::GameObject& target = object(unquote(words[1]));
        auto* label = target.getComponent<engine::Text>();
        if (!label) label = target.getComponentInChildren<engine::Text>(true);
        if (!label) throw ScriptError("'" + target.name() + "' has no text label");
        const std::string& text = label->text();
        if (command == "expect-text" && text != unquote(words[2]))
            throw ExpectationFailed("text of " + target.name() + " is " + json(text).dump() + ", expected " +
                                    json(unquote(words[2])).dump());
        answer = {{"text", target.name()}, {"value", text}};
    } else if (command == "active") {
        need(1, "active NAME");
        engine::GameObject& target = object(unquote(words[1]));
        answer = {{"active", target.name()}, {"value", target.activeInHierarchy()}};
    } else if (command == "expect") {
        need(2, "expect KEY VALUE");
        const StateValue actual = readKey(runtime_.store(), schema, words[1]);
        const StateSchema::Key* key = schema.findKey(words[1]);
        const StateValue expected = parseTyped(key, unquote(words[2]));
        // A key the game did not declare compares as the store holds it: numbers by their digits.
        const bool same = key ? actual == expected : sameUntyped(actual, unquote(words[2]));
        if (!same)
            throw ExpectationFailed(words[1] + " is " + toJson(actual).dump() + ", expected " + toJson(expected).dump());
        answer = {{"expect", words[1]}, {"value", toJson(actual)}, {"ok", true}};
    } else if (command == "screenshot") {
        need(1, "screenshot FILE.png");
        auto& render = runtime_.service<engine::RenderSystem>();
        if (!render.device()) {
            engine::RenderConfig config;
            config.assetsRoot = game_.assets();
            config.report = [this](std::string_view m) { runtime_.log().warning(m); };
            const Vec2 screen = runtime_.screenSize();
            render.attach(engine::RenderDevice::offscreen(static_cast<int>(screen.x), static_cast<int>(screen.y), config), false);
        }
        try {
            render.screenshot(unquote(words[1]));
        } catch (const std::exception& e) {
            throw ScriptError(e.what());
        }
        answer = {{"screenshot", unquote(words[1])}};
    } else {
        throw ScriptError("unknown command '" + command + "'");
    }
    out_ << answer.dump() << '\n';
    out_.flush();
}

int HeadlessDriver::run(std::istream& script, std::ostream& errors) {
    std::string line;
    int number = 0;
    int status = 0;
    while (status == 0 && !runtime_.quitRequested() && std::getline(script, line)) {
        ++number;
        try {
            const auto words = splitScriptLine(line);
            if (!words.empty()) execute(words);
        } catch (const ExpectationFailed& e) {
            errors << "script:" << number << ": expect failed: " << e.what() << '\n';
            status = 1;
        } catch (const std::exception& e) {
            errors << "script:" << number << ": error: " << e.what() << '\n';
            status = 2;
        }
    }
    return status;
}

}  // namespace anvil

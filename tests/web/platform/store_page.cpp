// A page with the browser settings store alone, driven by tests/web/platform/store.test.js through
// storeTest(LINE), which answers with JSON; `run` commits a frame of counters each animation frame.
#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apps/anvil/WebPage.h"
#include "engine/store/IndexedDbStore.h"

namespace {

// Shared by main, the frame loop and test_command. The store stays null when another tab holds it,
// and events pile up for the life of the page.
struct Page {
    std::unique_ptr<engine::IndexedDbStore> store;
    std::vector<engine::StoreEvent> events;
    int frame = 0;
    bool running = false;
};
Page page;

// Hex digits need no JSON escaping, so keys and strings may hold any bytes, quotes and zeros
// included.
std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15]};
    return out;
}

// The inverse of hex: "4a4b" gives "JK". An odd last digit is ignored, and a pair that does not
// start with a hex digit makes stoi throw.
std::string unhex(const std::string& text) {
    std::string out;
    for (size_t i = 0; i + 1 < text.size(); i += 2) out += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    return out;
}

// A value as JSON: ints as numbers, floats as {"f":"bits"}, strings as {"s":"hex"}.
std::string json(const engine::SettingsStore::Value& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) {
        char text[48];
        // The %a form is exact, so a test can compare floats without decimal rounding: 1.5 prints
        // as 0x1.8p+0. The quotes keep infinities and NaN valid as JSON too.
        std::snprintf(text, sizeof text, "{\"f\":\"%a\"}", static_cast<double>(*f));
        return text;
    }
    return "{\"s\":\"" + hex(std::get<std::string>(value)) + "\"}";
}

std::string json(const engine::SettingsStore::Values& values) {
    std::string out = "{";
    // The text starts as "{", so a size above 1 means an entry is already there and a comma is
    // due.
    for (const auto& [key, value] : values)
        out += (out.size() > 1 ? "," : "") + ("\"" + hex(key) + "\":") + json(value);
    return out + "}";
}

std::string state() {
    auto& s = *page.store;
    std::string events = "[";
    for (const auto& e : page.events)
        events += (events.size() > 1 ? "," : "") + ("{\"kind\":" + std::to_string(static_cast<int>(e.kind)) +
                                                    ",\"cause\":" + std::to_string(static_cast<int>(e.cause)) +
                                                    ",\"file\":\"" + hex(e.file.string()) + "\"}");
    events += "]";
    const auto kept = s.keptCopy();
    // A missing kept copy is written as null, which tells it apart from a kept copy with no
    // values, written as {}.
    return "{\"values\":" + json(s.values()) + ",\"kept\":" + (kept ? json(*kept) : "null") +
           ",\"persistent\":" + (s.persistent() ? "true" : "false") +
           ",\"unsaved\":" + (s.hasUnsavedWrites() ? "true" : "false") + ",\"frame\":" + std::to_string(page.frame) +
           ",\"events\":" + events + "}";
}

// One frame of the reload test: four keys that always hold the same count, committed together.
void frame() {
    if (!page.running) return;
    ++page.frame;
    auto& s = *page.store;
    s.setInt("a", page.frame);
    s.setFloat("b", static_cast<float>(page.frame));
    s.setString("c", std::to_string(page.frame));
    // Frame 1 stores 40 characters, frame 96 stores 3840 and frame 97 none. main recomputes this
    // length from the count, so both formulas must stay the same.
    s.setString("d", std::string(static_cast<size_t>(page.frame % 97) * 40, 'x'));  // sizes vary
    s.setInt("e", page.frame);
    // Published before the commit, so the page already shows this count when the save begins.
    EM_ASM({ window.committedFrame = $0; }, page.frame);
    s.commit();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* test_command(const char* line) {
    // Static, so that the returned pointer outlives the call. The next command overwrites the
    // text, so the caller must copy it first.
    static std::string answer;
    std::istringstream words(line);
    std::string command, key, value;
    // Words split at blanks, so a key cannot contain one. String values arrive as hex, and a
    // missing value leaves an empty string.
    words >> command >> key >> value;
    if (!page.store) return "null";
    auto& s = *page.store;
    if (command == "int")
        s.setInt(key, std::stoi(value));
    else if (command == "float")
        s.setFloat(key, std::strtof(value.c_str(), nullptr));
    else if (command == "string")
        s.setString(key, unhex(value));
    else if (command == "delete")
        s.deleteKey(key);
    else if (command == "delete-all")
        s.deleteAll();
    else if (command == "keep")
        answer = s.keepCopy() ? "true" : "false";
    else if (command == "drop")
        s.dropKeptCopy();
    else if (command == "commit")
        s.commit();
    else if (command == "run")
        page.running = true;
    else if (command == "stop")
        page.running = false;
    // Every command but keep answers with the full state, even one that matches no branch, which
    // changes nothing.
    if (command != "keep") answer = state();
    return answer.c_str();
}

int main() {
    try {
        // The callback writes to the global page, so it can already take events while the store is
        // being constructed.
        page.store = std::make_unique<engine::IndexedDbStore>(
            [](const engine::StoreEvent& event) { page.events.push_back(event); });
    } catch (const engine::StoreInUse& e) {
        anvil::refuseSecondTab(e);
        EM_ASM({ window.storeRefused = true; });
        // Leaves without starting the loop. The store is still null, so test_command answers
        // "null".
        return 0;
    }
    const auto& v = page.store->values();
    // The frame of the state loaded, or -1 when its keys disagree (a torn save).
    int loaded = 0;
    // A store without the key "a" counts as frame 0, a fresh start and not a torn save.
    if (v.count("a")) {
        const int a = page.store->getInt("a");
        // For a count of 98, b must be 98.0, c "98", e 98 and d 40 characters long. One key from
        // another frame breaks the match.
        const bool whole = page.store->getFloat("b") == static_cast<float>(a) &&
                           page.store->getString("c") == std::to_string(a) && page.store->getInt("e") == a &&
                           page.store->getString("d").size() == static_cast<size_t>(a % 97) * 40;
        loaded = whole ? a : -1;
    }
    // Counting resumes from the loaded frame, or from 0 after a torn save, while storeLoaded still
    // reports the -1.
    page.frame = loaded < 0 ? 0 : loaded;
    EM_ASM({ window.storeLoaded = $0; }, loaded);
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}

/*
 * Turns the command line into an Options value and holds the --help text. parseOptions walks the
 * arguments once, handing each value to a small parser that either returns a usable value or
 * throws OptionError with a message naming the option. Only after the walk does it look at the
 * environment and at combinations that exclude each other, so the order of the options does not
 * matter to those checks. The first problem found ends the parse, and no partly filled Options is
 * returned.
 */
#include "apps/anvil/Options.h"

#include <charconv>
#include <cstdlib>

#include "apps/anvil/HeadlessDriver.h"

namespace anvil {

namespace {

// Reads WIDTHxHEIGHT by splitting at the first x: "720x1280" gives 720 from the text before it and
// 1280 from the rest. Each side has to be at least 1 and at most 8192.
engine::Vec2 parseSize(const std::string& text) {
    const size_t x = text.find('x');
    int w = 0, h = 0;
    if (x != std::string::npos) {
        auto [p1, e1] = std::from_chars(text.data(), text.data() + x, w);
        auto [p2, e2] = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
        // Both end pointers are compared because from_chars stops quietly at the first character
        // it cannot use. In "720x1280x2" the height would read as 1280 with "x2" left over, and
        // the pointer test is what refuses it. An empty side, as in "x1280", fails through its
        // error code.
        if (e1 == std::errc() && e2 == std::errc() && p1 == text.data() + x && p2 == text.data() + text.size() &&
            w > 0 && h > 0 && w <= 8192 && h <= 8192)
            return {static_cast<float>(w), static_cast<float>(h)};
    }
    throw OptionError("--screen expects WIDTHxHEIGHT, such as 720x1280, not '" + text + "'");
}

// Accepts the whole range of uint64_t, zero included. Parsing into an unsigned type makes
// from_chars reject a minus sign, and a number too large for 64 bits comes back as an error
// instead of wrapping round.
uint64_t parseSeed(const std::string& text) {
    uint64_t seed = 0;
    auto [p, e] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (e != std::errc() || p != text.data() + text.size() || text.empty())
        throw OptionError("--seed expects a non-negative integer, not '" + text + "'");
    return seed;
}

// The game speaks only http and https.
std::string parseHttpUrl(std::string url, const char* where) {
    // The comparison is case-sensitive and looks at the prefix alone; what follows the scheme is
    // not examined here. The where argument names the option or the environment variable in the
    // message, so the user knows which one to correct.
    if (!url.starts_with("http://") && !url.starts_with("https://"))
        throw OptionError(std::string(where) + " expects an http:// or https:// URL, not '" + url + "'");
    return url;
}

// A base URL that paths are appended to: http or https, without the trailing slash.
std::string parseCloudUrl(std::string url, const char* where) {
    // The scheme is checked before the slashes are cut, so an error quotes the URL as it was
    // given. Every trailing slash goes, not just one: an ending of "/api//" becomes "/api", and a
    // path appended with its own slash does not double it.
    url = parseHttpUrl(std::move(url), where);
    while (url.ends_with('/')) url.pop_back();
    return url;
}

// Shared by --quit-after and --until, hence the option name passed in for the message. Text after
// the digits is refused, so "10f" does not pass as 10, and so are zero and negative counts.
long parseFrameCount(const std::string& text, const char* option) {
    long frames = 0;
    auto [p, e] = std::from_chars(text.data(), text.data() + text.size(), frames);
    if (e != std::errc() || p != text.data() + text.size() || frames < 1)
        throw OptionError(std::string(option) + " expects a number of frames of at least 1, not '" + text + "'");
    return frames;
}

}  // namespace

// The one place where the modes are spelled: parseAds compares against these names, so what is
// printed for a mode can also be read back.
std::string adsModeName(AdsMode mode) {
    switch (mode) {
    case AdsMode::Fill: return "fill";
    case AdsMode::Fail: return "fail";
    case AdsMode::CloseEarly: return "close-early";
    }
    // Reached only by a value outside the three cases, which then goes by the name of the default
    // mode.
    return "fill";
}

// Tries each mode's name for an exact match. A new mode has to join this list as well as the
// switch in adsModeName, or its name is refused here.
AdsMode parseAds(const std::string& text) {
    for (AdsMode mode : {AdsMode::Fill, AdsMode::Fail, AdsMode::CloseEarly})
        if (text == adsModeName(mode)) return mode;
    throw OptionError("--ads expects fill, fail or close-early, not '" + text + "'");
}

// The option rows are written by hand, so an option added to parseOptions needs its row here too.
// The script commands at the end come from scriptCommandsHelp and need no edit in this text.
std::string usage() {
    return "Usage: anvil [OPTIONS]\n"
           "Hammer & Anvil: hammer your sword up through 43 tiers.\n"
           "\n"
           "  --headless            run without a window; a script drives the game\n"
           "  --script FILE|-       the script to run headless (default: standard input)\n"
           "  --store PATH          the settings file (default: $XDG_DATA_HOME/anvil/settings.db)\n"
           "  --memory-store        keep progress in memory only (nothing is saved)\n"
           "  --seed N              seed the game's random generator\n"
           "  --start-scene NAME    start in this scene instead of the intro: Main, or EffectsPreview\n"
           "                        (the developers' effects preview)\n"
           "  --screen WxH          screen size in pixels (headless default 720x1280; the window first opens\n"
           "                        at the largest 9:16 size within 85 % of the display's usable height,\n"
           "                        then where it was left)\n"
           "  --audio-out FILE.wav  headless: write the game's sound to a WAV file\n"
           "  --render              headless: draw every frame off-screen as the window does (no files)\n"
           "  --fullscreen          start the window full screen (F11 toggles)\n"
           "  --gpu                 draw the window through OpenGL instead of in software (unless that\n"
           "                        OpenGL itself draws on the CPU)\n"
           "  --quit-after N        close the window after N frames (to time the start-up)\n"
           "  --startup-report      print how long each step of the start-up took, on standard error\n"
           "  --assets DIR          the folder of pictures (default: the installed assets)\n"
           "  --cloud-url URL       the cloud-save service (default: $ANVIL_CLOUD_URL or http://127.0.0.1:8787)\n"
           "  --store-page URL      the app's store page that the version check reads (default: none, no check)\n"
           "  --debug-overlay       the developers' overlay: state read-outs and cheat buttons\n"
           "  --ads MODE            the simulated ad network: fill (default), fail (no video loads)\n"
           "                        or close-early (every video is closed halfway, without its reward)\n"
           "  --record FILE         write the run down: the seed, the store at the start, the options, every\n"
           "                        input and the network's answers frame by frame, the player's state each second\n"
           "  --replay FILE         play a recorded run back on a memory store, headless, checking the player's\n"
           "                        state each second (exit 1 at the first frame and key that differ)\n"
           "  --window              with --replay: play it back in a window\n"
           "  --until FRAME         with --replay: stop after that frame; the script (headless) or the player\n"
           "                        (window) goes on from there\n"
           "  --help                show this help\n"
           "  --version             show the game's version\n"
           "\n"
           "Keys (in the window; the script command key sends them too):\n"
           "  space, Enter          hammer: a tap at the centre (the sword, or the boss on the raid page)\n"
           "  1 … 6                 the pages: forge, skills, sword book, shop, options, raid\n"
           "  M                     sound off (music and effects), or both on again when both are off\n"
           "  arrows                swipes from the centre (the forge's secret codes)\n"
           "  Escape                close the topmost popup or page; with none open, ask before quitting\n"
           "  F11                   full screen on or off\n"
           "  (An input field being edited keeps the keys: Enter submits it, Escape cancels the edit.)\n"
           "\n" +
           scriptCommandsHelp();
}

// Expects the arguments without the program's name, since the first element is already read as an
// option. When an option that takes a value is given twice, the later value replaces the earlier
// one.
Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Fetches the word after the current option and moves i onto it, so the loop does not read
        // that word as an option of its own. For {"--seed", "7"} it returns "7" and leaves i at 1.
        // The reference arg stays on the option, which lets the message name it when the list ends
        // too early.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw OptionError(arg + " needs a value");
            return args[++i];
        };
        // Names are matched whole, so a value has to be a separate word: "--seed=7" ends in the
        // unknown-option error. Beside the number, --seed sets seeded, which tells an explicit
        // seed of 0 from no seed at all.
        if (arg == "--headless") o.headless = true;
        else if (arg == "--help" || arg == "-h") o.help = true;
        else if (arg == "--version") o.version = true;
        else if (arg == "--store") o.storePath = value();
        else if (arg == "--memory-store") o.memoryStore = true;
        else if (arg == "--seed") { o.seed = parseSeed(value()); o.seeded = true; }
        else if (arg == "--start-scene") o.startScene = value();
        else if (arg == "--screen") o.screen = parseSize(value());
        else if (arg == "--script") o.script = value();
        else if (arg == "--audio-out") o.audioOut = value();
        else if (arg == "--render") o.render = true;
        else if (arg == "--fullscreen") o.fullscreen = true;
        else if (arg == "--gpu") o.gpu = true;
        else if (arg == "--quit-after")
            o.quitAfterFrames = parseFrameCount(value(), "--quit-after");
        else if (arg == "--startup-report") o.startupReport = true;
        else if (arg == "--assets") o.assets = value();
        else if (arg == "--cloud-url") o.cloudUrl = parseCloudUrl(value(), "--cloud-url");
        else if (arg == "--store-page") o.storePage = parseHttpUrl(value(), "--store-page");
        else if (arg == "--debug-overlay") o.debugOverlay = true;
        else if (arg == "--ads") o.ads = parseAds(value());
        else if (arg == "--record")
            o.record = value();
        else if (arg == "--replay")
            o.replay = value();
        else if (arg == "--window")
            o.window = true;
        else if (arg == "--until")
            o.until = parseFrameCount(value(), "--until");
        else throw OptionError("unknown option '" + arg + "' (see anvil --help)");
    }
    // Runs after the loop so that --cloud-url wins over the variable. A variable that is set but
    // empty counts as unset, and cloudUrl then stays empty. Otherwise its value passes the same
    // check and trimming as the option's.
    if (o.cloudUrl.empty())
        if (const char* url = std::getenv("ANVIL_CLOUD_URL"); url && *url) o.cloudUrl = parseCloudUrl(url, "ANVIL_CLOUD_URL");
    if (o.storePath && o.memoryStore) throw OptionError("--store and --memory-store exclude each other");
    // At this point headless still means that --headless was typed, because a replay sets it only
    // at the end. Together with --replay, this option and --render are therefore refused.
    if (o.audioOut && !o.headless) throw OptionError("--audio-out works with --headless only");
    if (o.render && !o.headless) throw OptionError("--render works with --headless only");
    if (o.quitAfterFrames && o.headless) throw OptionError("--quit-after works with the window only");
    if (o.gpu && o.headless) throw OptionError("--gpu works with the window only");
    if (o.record && o.replay) throw OptionError("--record and --replay exclude each other");
    if ((o.window || o.until) && !o.replay) throw OptionError("--window and --until work with --replay only");
    // Has to come before headless is derived from window below; afterwards every windowless replay
    // would fail this test.
    if (o.replay && o.headless) throw OptionError("--replay is headless unless --window; --headless is not needed");
    if (o.replay && (o.storePath || o.memoryStore))
        throw OptionError("--replay runs on the store the record starts from; --store and --memory-store do not apply");
    // A replay plays back without a window unless asked for one.
    if (o.replay) o.headless = !o.window;
    // For a replay, headless is now the opposite of window: true for "--replay FILE" alone, false
    // once --window is added. Without a replay it remains as typed.
    return o;
}

}  // namespace anvil

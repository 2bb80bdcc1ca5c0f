#include "apps/anvil/WindowApp.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cmath>
#include <future>
#include <iostream>
#include <optional>
#include <string_view>
#include <utility>

#include "apps/anvil/FullScreen.h"
#include "apps/anvil/HeadlessDriver.h"
#include "apps/anvil/KeyRouting.h"
#include "apps/anvil/WebDriverBinding.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/SettingsStore.h"

namespace anvil {

namespace {

constexpr engine::TouchId kMouseTouch = 0;
// A hidden or minimised window draws nothing and ticks this often, so real-time timers still fire.
constexpr Uint32 kBackgroundTickMs = 100;
// A first window fills this share of the display's usable height, in the game's 9:16.
constexpr double kFirstWindowShare = 0.85;
constexpr int kMinimumWidth = 180, kMinimumHeight = 320;
#ifdef __EMSCRIPTEN__
// In a browser page: its animation frames pace the game, and its timers a hidden page; there are
// no threads, and the page's data holds the pictures.
constexpr bool kInBrowser = true;
#else
constexpr bool kInBrowser = false;
#endif
// The frame rate of a scene that sets none (the title page): a window never runs flat out, which
// took a whole core for frames nobody could see.
constexpr int kDefaultFrameRate = 60;

// Where the window was when the player last closed it. Kept in the settings store under keys of
// the window's own: they are no player state, so neither the cloud snapshot nor the driver sees them.
struct WindowPlace {
    static constexpr std::string_view kX = "window.x", kY = "window.y", kWidth = "window.width",
                                      kHeight = "window.height";
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, width = 0, height = 0;

    // The stored place, when it is whole and still lies on one of the displays.
    static std::optional<WindowPlace> stored(const engine::SettingsStore& store) {
        for (std::string_view key : {kX, kY, kWidth, kHeight})
            if (!store.hasKey(key)) return std::nullopt;
        WindowPlace place{store.getInt(kX), store.getInt(kY), store.getInt(kWidth), store.getInt(kHeight)};
        if (place.width < kMinimumWidth || place.height < kMinimumHeight) return std::nullopt;
        const SDL_Point centre{place.x + place.width / 2, place.y + place.height / 2};
        for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
            SDL_Rect usable;
            if (SDL_GetDisplayUsableBounds(display, &usable) == 0 && SDL_PointInRect(&centre, &usable) &&
                place.width <= usable.w && place.height <= usable.h)
                return place;
        }
        return std::nullopt;
    }

    // The largest 9:16 window that takes about 85 % of the first display's usable height.
    static WindowPlace first() {
        SDL_Rect usable{};
        // Without a display to ask, the old 450 × 800.
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 530, 941};
        int height = static_cast<int>(usable.h * kFirstWindowShare);
        int width = height * 9 / 16;
        if (width > usable.w) {
            width = static_cast<int>(usable.w * kFirstWindowShare);
            height = width * 16 / 9;
        }
        return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(width, kMinimumWidth),
                std::max(height, kMinimumHeight)};
    }

    // Only a change is written: a window left where it was adds nothing to the last save.
    void store(engine::SettingsStore& store) const {
        const std::pair<std::string_view, int> values[] = {{kX, x}, {kY, y}, {kWidth, width}, {kHeight, height}};
        for (const auto& [key, value] : values)
            if (!store.hasKey(key) || store.getInt(key) != value) store.setInt(key, value);
    }
};

struct SdlSession {
    SdlSession() {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    ~SdlSession() { SDL_Quit(); }
};

class WindowLoop {
public:
    WindowLoop(Game& game, const Options& options, StartupReport& report, ReplayPlayer* replay)
        : game_(game),
          runtime_(game.runtime()),
          report_(report),
          quitAfterFrames_(options.quitAfterFrames),
          replay_(replay),
          until_(options.until) {
        // A size asked for on the command line wins; else where the player left the window.
        WindowPlace place = WindowPlace::stored(runtime_.store()).value_or(WindowPlace::first());
        if (options.screen) {
            place = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(options.screen->x),
                     static_cast<int>(options.screen->y)};
        }
        window_ = SDL_CreateWindow("Hammer & Anvil · 망치와 모루", place.x, place.y, place.width, place.height,
                                   kInBrowser ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
        SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
#ifdef __EMSCRIPTEN__
        fitToPage();
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false,
                                       [](int, const EmscriptenUiEvent*, void* self) {
                                           static_cast<WindowLoop*>(self)->fitToPage();
                                           return EM_FALSE;
                                       });
        emscripten_set_visibilitychange_callback(this, false,
                                                 [](int, const EmscriptenVisibilityChangeEvent* event, void* self) {
                                                     static_cast<WindowLoop*>(self)->pageShown(!event->hidden);
                                                     return EM_FALSE;
                                                 });
#endif
        report_.mark("window");
        // SDL turns the screen saver off when video starts: the stored option decides from the first frame.
        screenKeptOn_ = !SDL_IsScreenSaverEnabled();

        engine::RenderConfig config;
        config.assetsRoot = game.assets();
        config.report = [this](std::string_view m) { runtime_.log().warning(m); };
        // Software by default: the frame is the one the off-screen renderer and the screenshots
        // draw, and it spares the 100 ms an OpenGL context costs on a machine without a GPU. Its
        // frames go straight to the X server, not through a texture of SDL's own.
        if (!options.gpu) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        const engine::WindowRendering rendering{options.gpu ? engine::RendererKind::Accelerated
                                                            : engine::RendererKind::Software};
        auto device = engine::RenderDevice::forWindow(*window_, rendering, config);
        // A page of fresh pictures fills in over a few frames instead of freezing the window.
        device->textures().setFrameBudget(engine::TextureCache::kPlayFrameBudget);
        if (!kInBrowser) {
            device->textures().setDiskCache(pictureCachePath());
            device->textures().setWorkers(engine::TextureCache::kPlayWorkers);
        }
        runtime_.service<engine::RenderSystem>().attach(std::move(device), true);
        if (options.fullscreen) toggleFullscreen();
        updateScreenSize();
        SDL_StartTextInput();
        if (report_.enabled()) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(&renderer(), &info);
            report_.mark(std::string("renderer (") + (info.name ? info.name : "?") + ")");
        }
    }

    ~WindowLoop() {
        if (audioThread_) SDL_WaitThread(audioThread_, nullptr);  // before SDL quits under it
        runtime_.service<engine::RenderSystem>().attach(nullptr, false);
        if (window_) SDL_DestroyWindow(window_);
    }

    int run() {
        begin();
        while (!runtime_.quitRequested()) frame();
        return end();
    }

    void begin() {
        if (replay_) replay_->attach(runtime_, recordedCommands(game_));
        game_.start();
        report_.mark("scene built");
        last_ = SDL_GetPerformanceCounter();
    }

    void frame() {
        pollEvents();
        // Until it shows a whole frame the window draws, seen or not: a window mapped late must
        // still show the game, and show it again when it is uncovered.
        const bool draws = !shownWhole_ || isSeen();
        // A plain sleep: SDL_WaitEventTimeout polls every millisecond here, 2 % of a core.
        // Coming back into view waits for the end of the sleep at most.
        if (!draws && !kInBrowser) SDL_Delay(kBackgroundTickMs);
        runtime_.service<engine::RenderSystem>().setDrawEveryFrame(draws);
        applyScreenSleep();
        const Uint64 now = SDL_GetPerformanceCounter();
        runtime_.tick(seconds(now - last_));
        last_ = now;
        if (replay_ && replay_->done(until_)) endReplay();
        if (draws) noteDrawnFrame();
        if (quitAfterFrames_ && runtime_.frameCount() >= static_cast<uint64_t>(*quitAfterFrames_)) runtime_.quit();
        // The device opens once the first frame is up, and on a thread of its own: opening it
        // can take a tenth of a second, or fail, and the frames go on meanwhile.
        if (!audioOpened_ && !runtime_.quitRequested()) {
            keepBigBuffersOffTheHeap();
            openAudio();
        }
        if (audio_.valid() && audio_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) takeAudio();
        if (draws && !kInBrowser) capFrameRate();
    }

    int end() {
        rememberPlace();
        if (game_.finalSave()) return 0;
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "저장 실패", "마지막 진행 상황을 저장하지 못했습니다.", window_);
        return 1;
    }

#ifdef __EMSCRIPTEN__
    // The page's style gives the canvas the viewport; the window is that size in device pixels, so
    // the frame is drawn one pixel for each of the device's. (SDL's own high-DPI path would keep
    // the software frame at the viewport's size in CSS pixels.) SDL maps the pointer through the
    // same sizes.
    void fitToPage() {
        double width = 0, height = 0;
        if (emscripten_get_element_css_size("#canvas", &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) return;
        const double ratio = emscripten_get_device_pixel_ratio();
        SDL_SetWindowSize(window_, std::max(1, static_cast<int>(std::lround(width * ratio))),
                          std::max(1, static_cast<int>(std::lround(height * ratio))));
    }

    // A hidden page gets no animation frames, so from the moment it is hidden it ticks on a timer,
    // as a hidden window does (the browser may space the timer out further), and its store is
    // written at once, since a hidden page may be closed at any moment.
    void pageShown(bool shown) {
        if (shown) {
            emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
        } else {
            runtime_.commitStore();
            emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, static_cast<int>(kBackgroundTickMs));
        }
    }

    // One of the page's frames; a game that quits saves and stops. Once the first frame is drawn
    // the page's script may drive the game (anvil.command); once it does, the frames are the
    // script's.
    void browserFrame() {
        if (binding_ && binding_->driven()) {
            // The store writes one frame's changes at a time: what the script's last frames
            // changed is written on the page's frames after.
            runtime_.commitStore();
            return;
        }
        frame();
        if (!binding_) {
            binding_ = std::make_unique<WebDriverBinding>(game_);
            binding_->install();
        }
        if (runtime_.quitRequested()) {
            end();
            emscripten_cancel_main_loop();
        }
    }
#endif

private:
    void endReplay() {
        if (!until_) replay_->finish();
        replay_->detach();
        replay_ = nullptr;
        if (!until_) runtime_.quit();
    }

    // While a replay plays, the record is the only input.
    bool isPlayersInput(Uint32 type) const {
        switch (type) {
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT:
        case SDL_MOUSEWHEEL:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONUP:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return true;
        default: return false;
        }
    }

    SDL_Renderer& renderer() const { return runtime_.service<engine::RenderSystem>().device()->renderer(); }

    // Whether the frame drew every picture it asked for (some may still be being made); the
    // report marks the first frame and the first whole one.
    void noteDrawnFrame() {
        const engine::TextureCache::Work& work = runtime_.service<engine::RenderSystem>().device()->textures().work();
        shownWhole_ = work.putOff == putOffBefore_;
        putOffBefore_ = work.putOff;
        if (!report_.enabled() || reportedWhole_) return;
        reportedWhole_ = shownWhole_;
        if (runtime_.frameCount() == 1)
            report_.mark("first frame, " + picturesMade(work) + ", " + std::to_string(work.putOff) + " put off");
        if (shownWhole_ && runtime_.frameCount() > 1)
            report_.mark("first frame with every picture, frame " + std::to_string(runtime_.frameCount()) + ", " +
                         picturesMade(work));
    }

    static std::string picturesMade(const engine::TextureCache::Work& work) {
        return std::to_string(work.made) + " pictures (" + std::to_string(work.fromDisk) + " from the disk cache) in " +
               std::to_string(std::lround(work.seconds * 1000)) + " ms";
    }

    void updateScreenSize() {
        const engine::RenderDevice& device = *runtime_.service<engine::RenderSystem>().device();
        runtime_.setScreenSize({static_cast<float>(device.width()), static_cast<float>(device.height())});
    }

    // Window coordinates (points, y down) to screen pixels (y up).
    engine::Vec2 fromWindow(int x, int y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        const engine::Vec2 screen = runtime_.screenSize();
        return {x * screen.x / ww, screen.y - y * screen.y / wh};
    }

    void pollEvents() {
        auto& input = runtime_.service<engine::Input>();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (replay_ && isPlayersInput(e.type)) continue;
            switch (e.type) {
                case SDL_QUIT: runtime_.quit(); break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) runtime_.commitStore();
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !replay_)
                        updateScreenSize();  // a replay has its own
                    // What was drawn before the window was mapped, or while it was covered, is lost;
                    // after a resize the next frame is drawn whole anyway.
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                        runtime_.service<engine::RenderSystem>().device()->invalidate();
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                        shownWhole_ = false;
                        if (!exposed_) report_.mark("window shown");
                        exposed_ = true;
                    }
                    break;
                case SDL_RENDER_TARGETS_RESET:
                case SDL_RENDER_DEVICE_RESET: runtime_.service<engine::RenderSystem>().device()->invalidate(); break;
                case SDL_KEYDOWN:
                    if (e.key.keysym.sym == SDLK_F11) {
                        toggleFullscreen();
                    } else if (e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL)) {
                        paste();
                    } else {
                        sendKeyDown(runtime_, e.key.keysym.sym, e.key.repeat != 0);
                    }
                    break;
                case SDL_TEXTINPUT: input.text(e.text.text); break;
                case SDL_MOUSEWHEEL:
                    if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                        input.wheel(fromWindow(e.wheel.mouseX, e.wheel.mouseY),
                                    {e.wheel.preciseX * flip, e.wheel.preciseY * flip});
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                        mouseHeld_ = true;
                        input.touch(kMouseTouch, engine::TouchPhase::Down, fromWindow(e.button.x, e.button.y));
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (mouseHeld_ && e.motion.which != SDL_TOUCH_MOUSEID)
                        input.touch(kMouseTouch, engine::TouchPhase::Move, fromWindow(e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (mouseHeld_ && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                        mouseHeld_ = false;
                        input.touch(kMouseTouch, engine::TouchPhase::Up, fromWindow(e.button.x, e.button.y));
                    }
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    const engine::Vec2 screen = runtime_.screenSize();
                    const engine::Vec2 at{e.tfinger.x * screen.x, (1 - e.tfinger.y) * screen.y};
                    const auto phase = e.type == SDL_FINGERDOWN   ? engine::TouchPhase::Down
                                       : e.type == SDL_FINGERUP ? engine::TouchPhase::Up
                                                                : engine::TouchPhase::Move;
                    input.touch(static_cast<engine::TouchId>(e.tfinger.fingerId) + 1, phase, at);
                    break;
                }
                default: break;
            }
        }
    }

    void paste() {
        if (char* text = SDL_GetClipboardText()) {
            runtime_.service<engine::Input>().text(text);
            SDL_free(text);
        }
    }

    void toggleFullscreen() {
        if (fullScreenIsCarriedOut(*window_)) {
            const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            updateScreenSize();
            return;
        }
        // Nothing would resize the window for full screen, yet SDL would take it as done and draw the
        // display's size into the old window: the window covers its display itself. The new size
        // comes with the resize's event.
        if (placeBeforeCovering_) {
            SDL_SetWindowPosition(window_, placeBeforeCovering_->x, placeBeforeCovering_->y);
            SDL_SetWindowSize(window_, placeBeforeCovering_->w, placeBeforeCovering_->h);
            placeBeforeCovering_.reset();
            return;
        }
        SDL_Rect before, display;
        SDL_GetWindowPosition(window_, &before.x, &before.y);
        SDL_GetWindowSize(window_, &before.w, &before.h);
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) return;
        placeBeforeCovering_ = before;
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
    }

    // Full screen is a mode, not a place: the windowed place stays as it was.
    void rememberPlace() {
        if (placeBeforeCovering_ ||
            SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
            return;
        WindowPlace place;
        SDL_GetWindowPosition(window_, &place.x, &place.y);
        SDL_GetWindowSize(window_, &place.width, &place.height);
        // A window manager puts the frame where a new window asks to open, so the frame's corner is
        // kept, not the drawn area's: the window reopens exactly where it was.
        int top = 0, left = 0;
        if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
            place.x -= left;
            place.y -= top;
        }
        place.store(runtime_.store());
    }

    void applyScreenSleep() {
        const bool keepOn = runtime_.screenSleepTimeout() == engine::Runtime::kNeverSleep;
        if (keepOn == screenKeptOn_) return;
        screenKeptOn_ = keepOn;
        keepOn ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }

    static double seconds(Uint64 counts) {
        return static_cast<double>(counts) / static_cast<double>(SDL_GetPerformanceFrequency());
    }

    // A window beside the player's other work is still watched: only a hidden or minimised one is not.
    bool isSeen() const { return !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)); }

    using AudioOpening = std::packaged_task<std::unique_ptr<engine::SdlAudioOutput>()>;

    void openAudio() {
        audioOpened_ = true;
        auto opening = std::make_unique<AudioOpening>([] { return std::make_unique<engine::SdlAudioOutput>(); });
        audio_ = opening->get_future();
        // An SDL thread rather than a std::thread: SDL frees what it keeps per thread only for its own.
        audioThread_ = SDL_CreateThread(
            [](void* task) {
                (*std::unique_ptr<AudioOpening>(static_cast<AudioOpening*>(task)))();
                return 0;
            },
            "audio open", opening.get());
        if (audioThread_)
            opening.release();  // the thread's now
        else
            (*opening)();
    }

    void takeAudio() {
        if (audioThread_) SDL_WaitThread(audioThread_, nullptr);
        audioThread_ = nullptr;
        try {
            runtime_.service<engine::AudioSystem>().setOutput(audio_.get());
            report_.mark("audio device open");
        } catch (const std::exception& e) {
            runtime_.log().warning(std::string("no sound: ") + e.what());
            report_.mark("audio device (none)");
        }
    }

    // Frames start on a fixed beat, so a delay's rounding never adds up; a frame that ran late
    // starts the beat again instead of hurrying to catch up.
    void capFrameRate() {
        const int fps = runtime_.targetFrameRate() > 0 ? runtime_.targetFrameRate() : kDefaultFrameRate;
        const Uint64 now = SDL_GetPerformanceCounter();
        const auto period = static_cast<Uint64>(static_cast<double>(SDL_GetPerformanceFrequency()) / fps);
        nextFrame_ = nextFrame_ + period > now ? nextFrame_ + period : now;
        const double wait = seconds(nextFrame_ - now);
        if (wait >= 0.0005) SDL_Delay(static_cast<Uint32>(std::lround(wait * 1000)));
    }

    Game& game_;
    engine::Runtime& runtime_;
    StartupReport& report_;
    SDL_Window* window_ = nullptr;
    bool mouseHeld_ = false;
    bool screenKeptOn_ = false;
    bool audioOpened_ = false;
    std::future<std::unique_ptr<engine::SdlAudioOutput>> audio_;  // the device being opened
    SDL_Thread* audioThread_ = nullptr;
    bool shownWhole_ = false;  // what the window shows is a frame with every picture it asked for
    bool reportedWhole_ = false;
    bool exposed_ = false;
    int putOffBefore_ = 0;
    std::optional<long> quitAfterFrames_;
    ReplayPlayer* replay_;  // null once played back, or for a live game
    std::optional<long> until_;
    Uint64 nextFrame_ = 0;  // performance counter
    Uint64 last_ = 0;       // when the last frame began, performance counter
#ifdef __EMSCRIPTEN__
    std::unique_ptr<WebDriverBinding> binding_;
#endif
    std::optional<SDL_Rect> placeBeforeCovering_;  // full screen without a window manager
};

}  // namespace

void showRefusal(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

#ifdef __EMSCRIPTEN__

// The browser calls each frame and main never returns: the session and the loop live as long as
// the page.
int runWindow(Game& game, const Options& options, StartupReport& report, ReplayPlayer* replay) {
    new SdlSession;
    report.mark("SDL video");
    auto* loop = new WindowLoop(game, options, report, replay);
    loop->begin();
    emscripten_set_main_loop_arg([](void* self) { static_cast<WindowLoop*>(self)->browserFrame(); }, loop, 0, true);
    return 0;
}

#else

int runWindow(Game& game, const Options& options, StartupReport& report, ReplayPlayer* replay) {
    SdlSession sdl;
    report.mark("SDL video");
    WindowLoop loop(game, options, report, replay);
    return loop.run();
}

#endif

}  // namespace anvil

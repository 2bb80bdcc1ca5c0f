/*
 * Plays the part of an ad network without any real ads: rewarded videos that load after a delay,
 * may fail, run for a set time and pay a reward, and banners that are just on or off. Calls by the
 * game mostly set state; update() then advances loads, opens at most one video at a time into
 * showing_, plays it and emits the events. Screen draws what is showing and, while a video runs,
 * takes the input, which can end it through closeVideo(). The network holds the game's ads weakly,
 * except for the video on screen.
 */
#include "engine/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Viewport.h"

namespace engine {

namespace {

constexpr float kW = Viewport::kLogicalWidth, kH = Viewport::kLogicalHeight;
// Logical rectangles, origin bottom left.
constexpr Rect kClose{612, 1168, 88, 88};
constexpr Rect kCard{40, 250, 640, 820};
constexpr Rect kProgress{40, 200, 640, 16};
constexpr float kBannerHeight = 100;  // the smart banner of a phone held upright: 50 dp at 2 px a dp

// Maps two opposite corners and sorts them, because the transform may flip the y axis. With y
// scaled by -1 and moved by 1000, a rectangle at y 18 with height 64 has its corners at 982 and
// 918, giving y 918 and height 64. Two corners are enough only as long as the transform does not
// rotate.
Rect toDevice(const Affine& t, const Rect& logical) {
    const Vec2 a = t.apply(Vec2{logical.x, logical.y}), b = t.apply(Vec2{logical.x + logical.w, logical.y + logical.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// The font size is in logical pixels like the rectangle; style.scale carries the transform's scale
// to the text, so both grow together.
void label(const DrawContext& c, const Rect& logical, const std::string& text, float size, Color color, bool bold) {
    TextStyle style;
    style.horizontal = HAlign::Center;
    style.vertical = VAlign::Middle;
    style.wrap = false;
    style.scale = c.toDevice.uniformScale();
    const TextRun run{text, color, size, bold};
    c.device.drawText(std::span(&run, 1), toDevice(c.toDevice, logical), style);
}

}  // namespace

class SimulatedAdNetwork::Video final : public RewardedAd {
public:
    // loadAd leads to Loading, then to Loaded or back to Empty; a shown video goes through Showing
    // to Used. Only Loaded can be shown, so a used video has to be loaded again first.
    enum class State { Empty, Loading, Loaded, Showing, Used };

    Video(SimulatedAdNetwork& network, std::string unitId) : network_(network), unitId_(std::move(unitId)) {}

    void loadAd(const AdRequest&) override {
        // Ignored during playback, which would otherwise lose its state. In any other state the
        // load starts over, even when an ad was already loaded.
        if (state_ == State::Showing) return;
        state_ = State::Loading;
        left_ = network_.config_.loadSeconds;
    }
    bool isLoaded() const override { return state_ == State::Loaded; }
    // Just notes the wish. The next advance() answers it, so that neither success nor failure is
    // reported from inside the game's own call.
    void show() override { showRequested_ = true; }

    // Advances its load; returns true when it asks to take the screen.
    bool advance(double dt) {
        // The time is only counted down while loading. With loadSeconds 1 and frames of 0.25 s,
        // the load ends on the fourth update.
        if (state_ == State::Loading && (left_ -= dt) <= 0) {
            // In both outcomes the state is set before the event goes out, so a handler sees the
            // new state and may call loadAd() again. If an onAdLoaded handler calls show(), the
            // check below picks it up in the same frame.
            if (network_.random_.value() < network_.config_.failRate) {
                state_ = State::Empty;
                onAdFailedToLoad.emit("No fill");
            } else {
                state_ = State::Loaded;
                onAdLoaded.emit();
            }
        }
        if (!showRequested_) return false;
        // Cleared before the answer, so one show() gives one attempt, and a failure handler that
        // calls show() again is heard on the next update.
        showRequested_ = false;
        if (state_ != State::Loaded) {
            onAdFailedToShow.emit("The ad is not ready to be shown");
            return false;
        }
        // The state is still Loaded here: the caller decides whether the screen is free, and a
        // video it turns down can be shown later without a new load.
        return true;
    }

    // Resets the time and the reward flag, since the same object can be loaded and shown more than
    // once.
    void open() {
        state_ = State::Showing;
        elapsed_ = 0;
        rewarded_ = false;
        onAdOpening.emit();
    }

    // Returns true when the video has ended.
    bool play(double dt) {
        const auto& config = network_.config_;
        elapsed_ += dt;
        // Ends halfway without a reward. With videoSeconds 10 this is at 5 s.
        if (config.closesEarly && !rewarded_ && elapsed_ >= config.videoSeconds / 2) return true;
        if (!rewarded_ && elapsed_ >= config.videoSeconds) {
            // Set so that the reward is paid once, though the video goes on. With videoSeconds 10
            // and endSeconds 2 it is paid at 10 s and the video ends at 12 s. A unit without a
            // configured reward pays 1 "Reward".
            rewarded_ = true;
            const auto reward = config.rewards.find(unitId_);
            onUserEarnedReward.emit(reward != config.rewards.end() ? reward->second : AdReward{"Reward", 1});
        }
        return rewarded_ && elapsed_ >= config.videoSeconds + config.endSeconds;
    }

    void close() {
        // Has to come before the event: loadAd() does nothing in Showing, so a closed handler that
        // loads the next video would otherwise be ignored.
        state_ = State::Used;
        onAdClosed.emit();
    }

    double elapsed() const { return elapsed_; }
    bool rewarded() const { return rewarded_; }

private:
    // loadAd() and the playback read the configuration through this reference, so the network must
    // outlive their use.
    SimulatedAdNetwork& network_;
    std::string unitId_;
    State state_ = State::Empty;
    double left_ = 0, elapsed_ = 0;
    bool showRequested_ = false, rewarded_ = false;
};

class SimulatedAdNetwork::Banner final : public BannerView {
public:
    void loadAd(const AdRequest&) override { loaded_ = true; }
    void show() override { shown_ = true; }
    void hide() override { shown_ = false; }
    // Needs both flags, in either order: a banner shown before it is loaded appears once it is
    // loaded, and hiding it does not unload it.
    bool isShowing() const override { return loaded_ && shown_; }

private:
    bool loaded_ = false, shown_ = false;
};

// The network's pictures in the overlay pass and its touches in the input chain.
class SimulatedAdNetwork::Screen final : public InputListener {
public:
    explicit Screen(SimulatedAdNetwork& network)
        : network_(network),
          render_(network.runtime_.service<RenderSystem>()),
          input_(network.runtime_.service<Input>()) {
        // The callbacks capture this, so the destructor has to remove them along with the input
        // listener before the object goes.
        bannerOverlay_ = render_.addOverlay(OverlayOrder::kBanner, [this](const DrawContext& c) { drawBanner(c); });
        videoOverlay_ = render_.addOverlay(OverlayOrder::kFullScreenAd, [this](const DrawContext& c) { drawVideo(c); });
        input_.addListener(*this, InputLayer::FullScreenAd);
    }
    ~Screen() override {
        render_.removeOverlay(bannerOverlay_);
        render_.removeOverlay(videoOverlay_);
        input_.removeListener(*this);
    }

    // A video takes every touch; a tap that ends on the close control closes it.
    bool onTouch(const TouchEvent& event) override {
        if (!network_.showing_) return false;
        if (event.phase == TouchPhase::Up && kClose.contains(render_.viewport().screenToLogical(event.position)))
            network_.closeVideo();
        // Also true for the touch that has just closed the video, so the same touch does not reach
        // the game underneath.
        return true;
    }
    bool coversPoint(Vec2) const override { return network_.showing_ != nullptr; }
    // It takes every key too; the back key is its close control.
    bool onKey(const KeyEvent& event) override {
        if (!network_.showing_) return false;
        // Repeats from a held key do not count, so one long press cannot also close a video that
        // opens right after.
        if (event.isBack() && !event.repeat) network_.closeVideo();
        return true;
    }

private:
    // The strip the game is laid out above (Runtime::bottomInset), full width at the bottom; kept
    // for a banner still to come, it stays empty.
    void drawBanner(const DrawContext& c) const {
        const float height = network_.runtime_.bottomInset();
        if (height <= 0 || !network_.isShowingBanner()) return;
        const float width = static_cast<float>(c.device.width()), bottom = static_cast<float>(c.device.height());
        c.device.fillRect({0, bottom - height, width, height}, Color::rgb(0xf4f1ea));
        // Its content in logical pixels of the whole screen, centred, from the strip's bottom.
        const float s = height / kBannerHeight;
        // Puts the origin at the bottom of the screen with y pointing up. For a strip 150 pixels
        // high s is 1.5, so a logical y of 18 lies 27 pixels above the bottom edge.
        const DrawContext strip{c.device,
                                Affine::translation({(width - kW * s) / 2, bottom, 0}) * Affine::scaling(s, -s), 1};
        c.device.fillRect({0, bottom - height, width, 2 * s}, Color::rgb(0xb9b2a4));
        strip.device.fillRoundedRect(toDevice(strip.toDevice, {16, 18, 64, 64}), 12 * s, Color::rgb(0x3d7be0));
        label(strip, {16, 18, 64, 64}, "Ad", 26, Color::white(), true);
        label(strip, {96, 48, 440, 40}, "오늘의 추천 게임 · 지금 무료 설치", 24, Color::rgb(0x26221c), true);
        label(strip, {96, 14, 440, 34}, "테스트 광고 (Simulated Ads)", 18, Color::rgb(0x7a7266), false);
        strip.device.fillRoundedRect(toDevice(strip.toDevice, {560, 26, 140, 48}), 24 * s, Color::rgb(0x2e9e5b));
        label(strip, {560, 26, 140, 48}, "설치", 24, Color::white(), true);
    }

    void drawVideo(const DrawContext& c) const {
        const Video* video = network_.showing_.get();
        if (!video) return;
        const auto& config = network_.config_;
        const float s = c.toDevice.uniformScale();
        c.device.fillRect({0, 0, static_cast<float>(c.device.width()), static_cast<float>(c.device.height())},
                          Color::rgb(0x0c0f17));
        // The "video": a card whose sky brightens as it plays.
        const float played = static_cast<float>(std::min(1.0, video->elapsed() / config.videoSeconds));
        // The played share runs from 0 to 1 over videoSeconds and stays at 1 during the end time.
        // It drives the sky colour, the height of the sun and the progress bar.
        c.device.fillRoundedRect(toDevice(c.toDevice, kCard), 28 * s,
                                 lerp(Color::rgb(0x1f2d55), Color::rgb(0x3b6fc4), played));
        c.device.fillRoundedRect(toDevice(c.toDevice, {kCard.x, kCard.y, kCard.w, 300}), 28 * s, Color::rgb(0x2f7d4a));
        // The sun's lower edge rises from 430 to 530; halfway through it is at 480.
        const float sun = 430 + 100 * played;
        c.device.fillRoundedRect(toDevice(c.toDevice, {kW / 2 - 80, sun, 160, 160}), 80 * s, Color::rgb(0xffd45a));
        label(c, {kCard.x, 860, kCard.w, 80}, "스폰서 광고", 52, Color::white(), true);
        label(c, {kCard.x, 800, kCard.w, 50}, "끝까지 시청하면 보상을 받습니다", 28, Color::rgb(0xdfe7ff), false);
        label(c, {kCard.x, 300, kCard.w, 60}, "Simulated Ad Network", 26, Color::rgb(0xe8f5ea), false);
        // The progress bar and the countdown.
        c.device.fillRoundedRect(toDevice(c.toDevice, kProgress), 8 * s, Color::rgb(0x2a3040));
        c.device.fillRoundedRect(toDevice(c.toDevice, {kProgress.x, kProgress.y, kProgress.w * played, kProgress.h}),
                                 8 * s, Color::rgb(0xffc83d));
        // Rounded up, so 4.2 s left reads 5 and 0 is not reached before the time is up. The clamp
        // covers the end time, when the difference turns negative.
        const int left = static_cast<int>(std::ceil(std::max(0.0, config.videoSeconds - video->elapsed())));
        const std::string countdown = video->rewarded() ? "보상 획득!" : "보상까지 " + std::to_string(left) + "초";
        c.device.fillRoundedRect(toDevice(c.toDevice, {20, 1176, 280, 72}), 36 * s, Color::rgb(0x000000, 0.55f));
        label(c, {20, 1176, 280, 72}, countdown, 30, video->rewarded() ? Color::rgb(0xffd45a) : Color::white(), true);
        // The close control: closing before the end forfeits the reward.
        c.device.fillRoundedRect(toDevice(c.toDevice, kClose), 44 * s, Color::rgb(0x000000, 0.55f));
        label(c, kClose, "X", 40, Color::white(), true);
    }

    SimulatedAdNetwork& network_;
    RenderSystem& render_;
    Input& input_;
    RenderSystem::OverlayId bannerOverlay_ = 0, videoOverlay_ = 0;
};

// The random numbers start from a constant, so the same order of loads meets the same failures in
// each run.
SimulatedAdNetwork::SimulatedAdNetwork(Runtime& runtime) : runtime_(runtime), random_(0xad5) {}

// Defined here because Screen, which the network owns, is a complete type only in this file.
SimulatedAdNetwork::~SimulatedAdNetwork() = default;

std::shared_ptr<RewardedAd> SimulatedAdNetwork::createRewardedAd(const std::string& unitId) {
    // Made with the first ad of either kind, so the overlays and the input listener are not
    // registered before there is something to show.
    if (!screen_) screen_ = std::make_unique<Screen>(*this);
    auto video = std::make_shared<Video>(*this, unitId);
    // Kept as a weak reference: if the game drops the ad, update() removes the entry.
    videos_.push_back(video);
    return video;
}

std::shared_ptr<BannerView> SimulatedAdNetwork::createBanner(const std::string&) {
    if (!screen_) screen_ = std::make_unique<Screen>(*this);
    auto banner = std::make_shared<Banner>();
    banners_.push_back(banner);
    return banner;
}

void SimulatedAdNetwork::keepBannerStrip(bool keep) {
    bannerStripKept_ = keep;
    applyBannerStrip();
}

// A shown banner keeps its strip of the screen, also under a video (which covers everything), so
// the game's layout does not move when the video goes.
void SimulatedAdNetwork::applyBannerStrip() {
    // In device pixels: at a scale of 1.5 the strip is 150 high. update() repeats this, which
    // picks up banners shown or hidden and changes of the screen size.
    runtime_.setBottomInset(
        isShowingBanner() || bannerStripKept_ ? kBannerHeight * Viewport::fit(runtime_.screenSize()).scale : 0);
}

bool SimulatedAdNetwork::isShowingBanner() const {
    return std::any_of(banners_.begin(), banners_.end(), [](const auto& weak) {
        const auto live = weak.lock();
        return live && live->isShowing();
    });
}

bool SimulatedAdNetwork::isShowingVideo() const { return showing_ != nullptr; }

double SimulatedAdNetwork::videoElapsed() const { return showing_ ? showing_->elapsed() : 0; }

void SimulatedAdNetwork::closeVideo() {
    // Ending by time, by touch and by the back key all lead here; without a video it does nothing.
    if (!showing_) return;
    // Cleared first: a closed handler may show the next video at once.
    const std::shared_ptr<Video> video = std::move(showing_);
    // The local pointer keeps the video alive through its event, even if the handler drops the
    // game's last reference.
    video->close();
}

void SimulatedAdNetwork::update() {
    // Unscaled time, so ads keep loading and playing while the game's own time is slowed or
    // stopped.
    const double dt = runtime_.unscaledDeltaTime();
    std::erase_if(videos_, [](const auto& video) { return video.expired(); });
    std::erase_if(banners_, [](const auto& banner) { return banner.expired(); });
    applyBannerStrip();
    // A copy: handlers may create videos while they run.
    const auto videos = videos_;
    // Taken before the loop, which may set showing_ itself; a new video would otherwise be charged
    // with the time of the frame that opened it.
    const bool wasShowing = showing_ != nullptr;
    for (const auto& weak : videos) {
        const std::shared_ptr<Video> video = weak.lock();
        if (!video || !video->advance(dt)) continue;
        // Earlier videos in the list win when several ask in the same frame; the others get the
        // failure event and stay loaded.
        if (showing_) {
            video->onAdFailedToShow.emit("Another ad is being shown");
            continue;
        }
        // Set before open(), so handlers of the opening event already find a video showing.
        showing_ = video;
        video->open();
    }
    // A video opened in this frame starts playing on the next one.
    if (wasShowing && showing_ && showing_->play(dt)) closeVideo();
}

}  // namespace engine

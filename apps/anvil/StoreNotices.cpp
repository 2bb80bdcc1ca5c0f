/*
 * Turns the settings store's events into notices on a panel near the bottom of the screen, oldest
 * first and one at a time, until a tap dismisses them. add() queues a notice or withdraws one
 * whose trouble is over, draw() paints the front one and tap() removes it. notices_ and kinds_ run
 * in parallel, so each change must touch both at the same index. showIn() connects drawing and
 * touches to a runtime and must come before onTouch().
 */
#include "apps/anvil/StoreNotices.h"

#include <algorithm>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRun.h"

namespace anvil {

namespace {

using Kind = engine::StoreEvent::Kind;
using Cause = engine::StoreEvent::Cause;

// Logical pixels of the portrait layout.
constexpr float kMargin = 30;
constexpr float kPanelHeight = 230;
constexpr float kPanelBottom = 150;
constexpr float kPadding = 28;

// Why the file could not be written, as the start of a sentence.
std::string because(Cause cause) {
    // Each text ends in a connective form, so callers must go on with the rest of the sentence.
    // Other leaves the switch for the general wording below.
    switch (cause) {
        case Cause::DiskFull: return "디스크가 가득 차서";
        case Cause::ReadOnly: return "파일에 쓸 수 없어(읽기 전용)";
        case Cause::Other: break;
    }
    return "파일을 쓸 수 없어";
}

std::string notSavingDetail(Cause cause) {
    return because(cause) + " 진행 상황이 저장되지 않습니다." +
           (cause == Cause::DiskFull ? " 공간을 비워 주세요." : "");
}

std::string fromBackupDetail(Cause cause) {
    // With Other the store file could not be opened at all, so the wording differs. In the other
    // cases the backup was read but could not be put back, and a full disk adds that freeing space
    // and restarting will restore it.
    if (cause == Cause::Other) return "저장 파일을 열 수 없어 백업에서 불러왔습니다. 진행 상황은 저장되지 않습니다.";
    return "백업은 온전하지만 " + because(cause) + " 되살려 둘 수 없습니다." +
           (cause == Cause::DiskFull ? " 공간을 비운 뒤 다시 시작하면 되살립니다." : " 진행 상황은 저장되지 않습니다.");
}

}  // namespace

void StoreNotices::add(const engine::StoreEvent& event) {
    Notice notice;
    notice.path = event.file.string();
    switch (event.kind) {
        case Kind::SetAside:
            notice.title = "저장 파일이 손상되었습니다";
            notice.detail = "손상된 파일은 지우지 않고 옆으로 옮겨 두었습니다.";
            break;
        case Kind::Restored:
            notice.title = "백업에서 진행 상황을 되살렸습니다";
            notice.detail = "이 백업 파일에서 불러왔습니다.";
            break;
        case Kind::StartedEmpty:
            notice.title = "쓸 수 있는 백업이 없습니다";
            notice.detail = "처음부터 새로 시작합니다.";
            break;
        case Kind::FromBackup:
            notice.title = "백업에서 불러왔지만 저장되지 않습니다";
            notice.detail = fromBackupDetail(event.cause);
            break;
        case Kind::NotSaving:
            notice.title = "저장되지 않고 있습니다";
            notice.detail = notSavingDetail(event.cause);
            break;
        case Kind::NotBackingUp:
            notice.title = "백업이 만들어지지 않고 있습니다";
            notice.detail = because(event.cause) + " 백업을 만들 수 없습니다. 진행 상황은 저장되고 있습니다.";
            break;
        // Good news adds no notice of its own: it withdraws the matching complaint about the same
        // file and returns before the push below.
        case Kind::SavingAgain: takeBack(Kind::NotSaving, notice.path); return;
        case Kind::BackingUpAgain: takeBack(Kind::NotBackingUp, notice.path); return;
        case Kind::Warning: return;
    }
    notices_.push_back(std::move(notice));
    kinds_.push_back(event.kind);
}

void StoreNotices::takeBack(engine::StoreEvent::Kind kind, const std::string& path) {
    // Walks from the back so that an erase does not shift entries still to be visited. With three
    // entries i is 2, 1, 0; with none the loop does not run. Notices about other files stay.
    for (size_t i = kinds_.size(); i-- > 0;)
        if (kinds_[i] == kind && notices_[i].path == path) {
            kinds_.erase(kinds_.begin() + static_cast<std::ptrdiff_t>(i));
            notices_.erase(notices_.begin() + static_cast<std::ptrdiff_t>(i));
        }
}

engine::Rect StoreNotices::panel(const engine::Viewport& viewport) const {
    const engine::Rect area = viewport.deviceArea();
    const float s = viewport.scale;
    // At scale 2 the top edge lies (150 + 230) * 2 = 760 device pixels above the area's bottom,
    // and the panel is 2 * 30 * 2 = 120 narrower than the area.
    return {area.x + kMargin * s, area.y + area.h - (kPanelBottom + kPanelHeight) * s,
            area.w - 2 * kMargin * s, kPanelHeight * s};
}

void StoreNotices::draw(engine::RenderDevice& device, const engine::Viewport& viewport) const {
    if (notices_.empty()) return;
    const Notice& notice = notices_.front();
    const float s = viewport.scale;
    const engine::Rect box = panel(viewport);
    // Painted back to front: a shadow shifted right and down, the full box in gold, then a dark
    // box inset by 6 on each side, which leaves the gold as a rim.
    device.fillRoundedRect({box.x + 4 * s, box.y + 8 * s, box.w, box.h}, 24 * s, engine::Color::rgb(0x000000, 0.45f));
    device.fillRoundedRect(box, 24 * s, engine::Color::rgb(0xf3c95b));
    device.fillRoundedRect({box.x + 6 * s, box.y + 6 * s, box.w - 12 * s, box.h - 12 * s}, 20 * s,
                           engine::Color::rgb(0x2b1d14, 0.97f));

    engine::TextStyle style;
    style.scale = s;
    const float inner = box.w - 2 * kPadding * s;
    // With three notices waiting the title ends in (1/3), and after a tap in (1/2); a single one
    // shows no count.
    const std::string count =
        notices_.size() > 1 ? "  (1/" + std::to_string(notices_.size()) + ")" : std::string();
    const std::vector<engine::TextRun> runs{
        {notice.title + count + "\n", engine::Color::rgb(0xffd866), 34, true},
        {notice.detail + "\n", engine::Color::rgb(0xf4e9d8), 26},
        {notice.path, engine::Color::rgb(0xb9a58c), 22},
    };
    device.drawText(runs, {box.x + kPadding * s, box.y + kPadding * s, inner, box.h - 2 * kPadding * s}, style);

    style.horizontal = engine::HAlign::Right;
    const std::vector<engine::TextRun> hint{{"눌러서 닫기", engine::Color::rgb(0xf3c95b), 24, true}};
    device.drawText(hint, {box.x + kPadding * s, box.y + box.h - (kPadding + 30) * s, inner, 30 * s}, style);
}

void StoreNotices::showIn(engine::Runtime& runtime) {
    runtime_ = &runtime;
    auto& render = runtime.service<engine::RenderSystem>();
    // The overlay keeps this object and the render system by reference, so both must outlive it.
    // The viewport is read anew at each draw, so the panel follows a resize.
    render.addOverlay(engine::OverlayOrder::kNotice, [this, &render](const engine::DrawContext& context) {
        draw(context.device, render.viewport());
    });
    runtime.service<engine::Input>().addListener(*this, engine::InputLayer::Overlay);
}

// A touch that starts on the notice is the notice's, to its end.
bool StoreNotices::onTouch(const engine::TouchEvent& event) {
    // The Down may already have removed the last notice, so testing later phases against the panel
    // would fail for the rest of the same touch.
    if (event.phase != engine::TouchPhase::Down) return true;
    const auto& render = runtime_->service<engine::RenderSystem>();
    return tap(render.screenToDevice(event.position), render.viewport());
}

bool StoreNotices::tap(engine::Vec2 devicePoint, const engine::Viewport& viewport) {
    // panel() gives a rectangle even when nothing is shown, so the empty test keeps an invisible
    // panel from taking touches and the erases below from running on empty lists.
    if (notices_.empty() || !panel(viewport).contains(devicePoint)) return false;
    notices_.erase(notices_.begin());
    kinds_.erase(kinds_.begin());
    return true;
}

}  // namespace anvil

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/NumberFormat.h"
#include "game/Func.h"
#include "game/companions/SpiritController.h"
#include "game/data/DataManager.h"
#include "game/data/Saturating.h"
#include "game/forge/ForgeSupport.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UiManagerScript.h"

namespace game {

namespace {

constexpr engine::Vec3 kChangeNumberOffset{0.7f, -0.1f, 0};

// A change of a balance by either overload: its size and whether it spends.
struct Change {
    uint64_t size;
    bool spends;

    static Change of(int32_t amount) {
        return {static_cast<uint64_t>(amount < 0 ? -int64_t{amount} : int64_t{amount}), amount < 0};
    }
    static Change of(uint64_t amount) { return {amount, false}; }

    bool gains() const { return !spends && size != 0; }
    uint64_t appliedTo(uint64_t balance) const {
        return spends ? subtractSaturating(balance, size) : addSaturating(balance, size);
    }
    // As the floating number shows it: a gain beyond the signed range shows the largest signed value.
    int64_t shown() const {
        const auto magnitude = static_cast<int64_t>(std::min<uint64_t>(size, std::numeric_limits<int64_t>::max()));
        return spends ? -magnitude : magnitude;
    }
};

engine::Vec3 worldPointOf(const Func& func, const engine::GameObject& object) {
    return func.runtime().service<engine::RenderSystem>().worldPointOf(object);
}

// The floating "+1,500" or "-1,500" beside a counter; nothing when the scene has no place for it.
// The anchor is a HUD element, and the numbers live in the HUD's pixels as it does.
void showChange(const Func& func, const engine::GameObject* anchor, int64_t amount) {
    if (!anchor) return;
    const engine::Vec3 at = anchor->transform().position() + kChangeNumberOffset;
    if (amount > 0) showNumber(func.poolMedalPlus, at, engine::formatNumber(amount, "+#,###"));
    else showNumber(func.poolMedalMinus, at, engine::formatNumber(amount, "#,###"));
}

// The one path of every medal change: the sparkle for gains, the legacy balance moving over
// (on any call, even of zero), then the sound, the balance, its floating number and the counter.
void changeMedals(Func& func, DataManager& dm, SoundManager& sound, UiManagerScript& hud, Change change) {
    if (change.gains()) func.CoinGetEffect();
    if (dm.goldMedal() >= 1) {
        dm.setGoldMedal_new(static_cast<uint64_t>(dm.goldMedal()));
        dm.setGoldMedal(0);
    }
    if (change.size == 0) return;
    sound.GetCoinSound();
    dm.setGoldMedal_new(change.appliedTo(dm.goldMedal_new()));
    showChange(func, func.displayPos, change.shown());
    hud.PageLoadUiRefresh(refresh::Balances);
}

void changeGems(Func& func, DataManager& dm, SoundManager& sound, UiManagerScript& hud, Change change) {
    if (change.size == 0) return;
    sound.GetGemSound();
    dm.setGem(change.appliedTo(dm.gem()));
    showChange(func, func.displayPosGem, change.shown());
    hud.PageLoadUiRefresh(refresh::Balances);
}

}  // namespace

void Func::GetMedal(int32_t amount) { changeMedals(*this, data(), sound(), ui(), Change::of(amount)); }

void Func::GetMedal(uint64_t amount) { changeMedals(*this, data(), sound(), ui(), Change::of(amount)); }

void Func::GetGem(int32_t amount) { changeGems(*this, data(), sound(), ui(), Change::of(amount)); }

void Func::GetGem(uint64_t amount) { changeGems(*this, data(), sound(), ui(), Change::of(amount)); }

void Func::DisplayChangeMedalAmount(int32_t amount) { showChange(*this, displayPos, amount); }

void Func::DisplayChangeGemAmount(int32_t amount) { showChange(*this, displayPosGem, amount); }

void Func::CoinGetEffect() {
    if (poolCoinGetUi && topMedalUi) poolCoinGetUi->next(worldPointOf(*this, *topMedalUi));
}

void Func::MedalCreatAndMoveToUi() {
    engine::Random& random = runtime().random();
    // Spirit 1 cheers and turns one medal into three to five.
    const bool ownsSpirit1 = data().isBuySpirit_1();
    if (SpiritController* spirits = scene().instance<SpiritController>(); ownsSpirit1 && spirits) spirits->S1_Action();
    const int count = ownsSpirit1 ? random.range(3, 6) : 1;
    runtime().log().tagged("01133", [&] { return "MedalCreatAndMoveToUi count : " + std::to_string(count); });
    if (!poolCoin) return;
    for (int i = 0; i < count; ++i) poolCoin->next({random.range(-0.5f, 0.5f), random.range(-0.3f, 0.3f), 0});
}

}  // namespace game

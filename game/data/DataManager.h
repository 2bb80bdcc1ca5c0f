#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "game/data/StoredRange.h"

// Every persisted player-state value: type, property name, setter, default when the key is absent,
// and the range a stored value is read into (values come from files and the cloud, so from
// outside). The settings key is the property name with "__" in front (property goldMedal_new is key
// "__goldMedal_new"). The type picks the encoding: int, bool as 0/1, uint64_t as decimal text,
// float, std::string as text.
#define ANVIL_PLAYER_STATE_KEYS(KEY)                                                             \
    KEY(bool,        isInfinityRaid,                   setIsInfinityRaid,                   false,  kAnyValue)        \
    KEY(int,         infinityBadge,                    setInfinityBadge,                    0,      kNonNegative)     \
    KEY(uint64_t,    infinityTotalDamage,              setInfinityTotalDamage,              0,      kAnyValue)        \
    KEY(int,         userSwordId,                      setUserSwordId,                      1,      kAtLeastOne)      \
    KEY(int,         userSwordLv,                      setUserSwordLv,                      0,      kNonNegative)     \
    KEY(bool,        isBuyNoAd,                        setIsBuyNoAd,                        false,  kAnyValue)        \
    KEY(bool,        isBuyPackA,                       setIsBuyPackA,                       false,  kAnyValue)        \
    KEY(bool,        isBuyPackS,                       setIsBuyPackS,                       false,  kAnyValue)        \
    KEY(bool,        isBuyPackZ,                       setIsBuyPackZ,                       false,  kAnyValue)        \
    KEY(bool,        isBuySpirit_1,                    setIsBuySpirit_1,                    false,  kAnyValue)        \
    KEY(bool,        isBuySpirit_2,                    setIsBuySpirit_2,                    false,  kAnyValue)        \
    KEY(bool,        isBuySpirit_3,                    setIsBuySpirit_3,                    false,  kAnyValue)        \
    KEY(bool,        isBuySnowman,                     setIsBuySnowman,                     false,  kAnyValue)        \
    KEY(int,         currentStageId,                   setCurrentStageId,                   1,      kStageIdRange)    \
    KEY(int,         goldMedal,                        setGoldMedal,                        0,      kAnyValue)        \
    KEY(uint64_t,    goldMedal_new,                    setGoldMedal_new,                    0,      kAnyValue)        \
    KEY(uint64_t,    gem,                              setGem,                              0,      kAnyValue)        \
    KEY(uint64_t,    remainMonsterHp,                  setRemainMonsterHp,                  5000,   kAnyValue)        \
    KEY(uint64_t,    remainHammeringCount,             setRemainHammeringCount,             100,    kAnyValue)        \
    KEY(int,         potion_01,                        setPotion_01,                        0,      kNonNegative)     \
    KEY(int,         potion_02,                        setPotion_02,                        0,      kNonNegative)     \
    KEY(int,         potion_03,                        setPotion_03,                        0,      kNonNegative)     \
    KEY(int,         potion_04,                        setPotion_04,                        0,      kNonNegative)     \
    KEY(int,         userSkillID_01Lv,                 setUserSkillID_01Lv,                 0,      skillLevelRange(1))\
    KEY(int,         userSkillID_02Lv,                 setUserSkillID_02Lv,                 0,      skillLevelRange(2))\
    KEY(int,         userSkillID_03Lv,                 setUserSkillID_03Lv,                 0,      skillLevelRange(3))\
    KEY(int,         userSkillID_04Lv,                 setUserSkillID_04Lv,                 0,      skillLevelRange(4))\
    KEY(int,         userSkillID_05Lv,                 setUserSkillID_05Lv,                 0,      skillLevelRange(5))\
    KEY(int,         userSkillID_06Lv,                 setUserSkillID_06Lv,                 0,      skillLevelRange(6))\
    KEY(int,         userSkillID_07Lv,                 setUserSkillID_07Lv,                 0,      skillLevelRange(7))\
    KEY(int,         userSkillID_08Lv,                 setUserSkillID_08Lv,                 0,      skillLevelRange(8))\
    KEY(int,         currentCreatureLv,                setCurrentCreatureLv,                0,      kCreatureLevelRange)\
    KEY(uint64_t,    currentLvGetMedalInRequireAmount, setCurrentLvGetMedalInRequireAmount, 0,      kAnyValue)        \
    KEY(int,         creatureHatchingRemainSec,        setCreatureHatchingRemainSec,        3600,   kHatchingSecondsRange)\
    KEY(std::string, saveDataKey,                      setSaveDataKey,                      "_",    kSaveDataKeyText) \
    KEY(bool,        isAutoHammering,                  setIsAutoHammering,                  false,  kAnyValue)        \
    KEY(bool,        isOnKeepScreen,                   setIsOnKeepScreen,                   false,  kAnyValue)        \
    KEY(bool,        isOnEffectSound,                  setIsOnEffectSound,                  true,   kAnyValue)        \
    KEY(bool,        isOnBgmSound,                     setIsOnBgmSound,                     true,   kAnyValue)        \
    KEY(uint64_t,    attackDamage,                     setAttackDamage,                     10,     kAnyValue)        \
    KEY(uint64_t,    attackDamage_uiDisplay,           setAttackDamage_uiDisplay,           10,     kAnyValue)        \
    KEY(int,         pendingAdReward,                  setPendingAdReward,                  0,      kNonNegative)     \
    KEY(int,         manualHammering,                  setManualHammering,                  1,      kAnyValue)        \
    KEY(uint64_t,    manualHammering_uiDisplay,        setManualHammering_uiDisplay,        10,     kAnyValue)        \
    KEY(int,         autoHammering,                    setAutoHammering,                    1,      kAnyValue)        \
    KEY(uint64_t,    autoHammering_uiDisplay,          setAutoHammering_uiDisplay,          10,     kAnyValue)        \
    KEY(float,       manualGetMedalRate,               setManualGetMedalRate,               2.0f,   kAnyValue)        \
    KEY(float,       autoGetMedalRate,                 setAutoGetMedalRate,                 1.0f,   kAnyValue)        \
    KEY(float,       userAutoHammeringSecTerm,         setUserAutoHammeringSecTerm,         2.0f,   kAutoHammeringTerm) \
    KEY(float,       userManualHammeringCriticalRate,  setUserManualHammeringCriticalRate,  2.0f,   kAnyValue)        \
    KEY(float,       userAutoHammeringCriticalRate,    setUserAutoHammeringCriticalRate,    1.0f,   kAnyValue)        \
    KEY(float,       userAttackDamageCriticalRate,     setUserAttackDamageCriticalRate,     2.0f,   kAnyValue)        \
    KEY(bool,        isGetHidden_1,                    setIsGetHidden_1,                    false,  kAnyValue)        \
    KEY(bool,        isGetHidden_2,                    setIsGetHidden_2,                    false,  kAnyValue)        \
    KEY(bool,        isGetHidden_3,                    setIsGetHidden_3,                    false,  kAnyValue)        \
    KEY(bool,        isSkipTutorial,                   setIsSkipTutorial,                   false,  kAnyValue)        \
    KEY(bool,        isSkipTutorial_1113,              setIsSkipTutorial_1113,              false,  kAnyValue)        \
    KEY(bool,        isSkipTutorial_1206,              setIsSkipTutorial_1206,              false,  kAnyValue)

namespace engine {
class StateSchema;
}

namespace game {

// Tells the tools (state, get, set, expect) how each key is encoded and what it reads when absent.
// Done once per runtime rather than by the scene's DataManager, so the keys are known in every scene.
void declarePlayerStateKeys(engine::StateSchema& schema);

// The one owner of the persisted player state. Each property reads the settings store every time
// and each setter writes it at once, so the store is the only copy of the player's progress.
class DataManager : public engine::Component {
public:
#define ANVIL_PLAYER_STATE_PROPERTY(Type, name, setter, fallback, range)                     \
    static constexpr StoredRange name##_range = range;                                        \
    Type name() const { return range.apply(read<Type>("__" #name, fallback), Type(fallback)); } \
    void setter(const Type& value) { write<Type>("__" #name, value); }
    ANVIL_PLAYER_STATE_KEYS(ANVIL_PLAYER_STATE_PROPERTY)
#undef ANVIL_PLAYER_STATE_PROPERTY

    // The eight skill levels by skill id 1…8; another id reads 0 and writes nothing.
    static constexpr int kSkillCount = 8;
    int skillLevel(int skillId) const;
    void setSkillLevel(int skillId, int level);

    // Once the progress has been handed over (saved to the cloud and wiped, restored, or wiped), the
    // game still on screen until the restart writes nothing more: its timers and routines keep
    // ticking, but what they would write belongs to the game that was handed over. The next scene
    // has a DataManager of its own and reads the store anew.
    void stopWritesUntilRestart() { writesStopped_ = true; }

    // The rewarded-ad ability buff lives in memory only and starts afresh with every scene.
    bool isRemainAdsBuffTime = false;
    // Remaining buff time as an offset above the minimum date-time value.
    std::chrono::seconds remainDateTime{0};

protected:
    void awake() override;

private:
    template <class T>
    T read(std::string_view key, const T& fallback) const {
        const engine::SettingsStore& store = runtime().store();
        if constexpr (std::is_same_v<T, bool>) return store.getInt(key, fallback ? 1 : 0) != 0;
        else if constexpr (std::is_same_v<T, int>) return store.getInt(key, fallback);
        else if constexpr (std::is_same_v<T, float>) return store.getFloat(key, fallback);
        else if constexpr (std::is_same_v<T, uint64_t>) return readU64(key, fallback);
        else return store.getString(key, fallback);
    }

    template <class T>
    void write(std::string_view key, const T& value) {
        if (writesStopped_) return;
        engine::SettingsStore& store = runtime().store();
        if constexpr (std::is_same_v<T, bool>) store.setInt(key, value ? 1 : 0);
        else if constexpr (std::is_same_v<T, int>) store.setInt(key, value);
        else if constexpr (std::is_same_v<T, float>) store.setFloat(key, value);
        else if constexpr (std::is_same_v<T, uint64_t>) store.setString(key, std::to_string(value));
        else store.setString(key, value);
    }

    // Text that is not a decimal number (edited outside the game) reads as the default, with one
    // warning per key rather than one per frame.
    uint64_t readU64(std::string_view key, uint64_t fallback) const;

    mutable std::set<std::string, std::less<>> warnedKeys_;
    bool writesStopped_ = false;
};

}  // namespace game

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace game {

// One raid boss per stage.
struct MonsterStringData {
    MonsterStringData(int32_t stage, std::string name, uint64_t hp, int32_t reword)
        : stage(stage), name(std::move(name)), hp(hp), reword(reword) {}

    int32_t stage;
    std::string name;
    uint64_t hp;
    int32_t reword;  // medals paid when the boss falls
};

// The raid's stages, one boss each: the monster table's rows. Past the last the raid is endless.
inline constexpr int32_t kBossStages = 30;

// The creature's levels, 0 (the egg) to the top one: the creature table's rows. At an evolution
// level a full creature grows only by paying its gems; each evolution starts a new form.
inline constexpr int32_t kCreatureTopLevel = 30;
struct CreatureEvolution {
    int32_t level;
    uint64_t gems;
};
inline constexpr std::array<CreatureEvolution, 2> kCreatureEvolutions{{{5, 600}, {15, 1'500}}};

// The level cap of each skill, by skill id 1…8: the skill table's and the stored levels' bound.
inline constexpr std::array<int32_t, 8> kSkillMaxLevels{99'999, 50, 15, 120, 99'999, 200, 200, 200};

struct SkillStringData {
    SkillStringData(int32_t id, int32_t maxLv, std::string name, int32_t skillPrice, std::string desc,
                    std::string upgradeAbilityDesc)
        : id(id), maxLv(maxLv), name(std::move(name)), skillPrice(skillPrice), desc(std::move(desc)),
          upgradeAbilityDesc(std::move(upgradeAbilityDesc)) {}

    int32_t id;
    int32_t maxLv;
    std::string name;
    int32_t skillPrice;
    std::string desc;  // ends with CR LF
    std::string upgradeAbilityDesc;

    // The price of the next level at level. A negative stored level (edited data) is priced as
    // level 0, so that a purchase can never pay the player.
    int64_t priceAt(int level) const { return int64_t{skillPrice} + int64_t{level > 0 ? level : 0} * (skillPrice / 10); }
};

struct SwordStringData {
    SwordStringData(int32_t id, int32_t maxLv, std::string name, uint64_t touchCount, int64_t atkDamage,
                    std::string story, int32_t clearReward)
        : id(id), maxLv(maxLv), name(std::move(name)), touchCount(touchCount), atkDamage(atkDamage),
          story(std::move(story)), clearReward(clearReward) {}

    int32_t id;
    int32_t maxLv;
    std::string name;
    uint64_t touchCount;  // hammering for one level at level 0
    int64_t atkDamage;    // attack at level 0
    std::string story;    // lines separated by CR LF
    int32_t clearReward;
};

struct CreatureStringData {
    CreatureStringData(int32_t lv, bool canIlvUp, std::string name, float hammerPow, uint64_t requireMedal)
        : lv(lv), canIlvUp(canIlvUp), name(std::move(name)), hammerPow(hammerPow), requireMedal(requireMedal) {}

    int32_t lv;
    bool canIlvUp;  // an evolution level
    std::string name;
    float hammerPow;
    uint64_t requireMedal;  // medals to feed at this level to reach the next; 0 on the last level
};

// The game's static tables. Rows are addressed by 1-based id minus one (creature rows by level).
class StringDataScript : public engine::Component {
public:
    std::vector<MonsterStringData> listMonsterStringData;
    std::vector<SkillStringData> listSkillStringData;
    std::vector<SwordStringData> listSwordStringData;
    std::vector<CreatureStringData> listCreatureStringData;

    // Fills the tables once. They fill on this component's first frame; a component whose own first
    // frame reads them calls this first, as the order of first frames is not fixed.
    void fill();

protected:
    void awake() override;
    void start() override { fill(); }

private:
    bool filled_ = false;
};

}  // namespace game

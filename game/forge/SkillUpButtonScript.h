#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace game {

class DataManager;
class StringDataScript;

// A skill's stored level and the cap of its table row.
struct SkillLevel {
    int level;
    int maxLv;
    bool isAtCap() const { return level >= maxLv; }
};

// The level of skill skillId (1 to 8); none for an id without a table row or a level key.
std::optional<SkillLevel> skillLevelOf(const DataManager& data, const StringDataScript& tables, int skillId);

// The buy control of one skill row. The row's place among its siblings is its skill (the first
// row buys skill 1); its sixth child is the buy button. A press buys one level at once and, while
// held, one more every 0.1 s.
class SkillUpButtonScript : public engine::Component {
public:
    int mySkillId = 0;
    bool isOnPointDown = false;
    engine::RoutineHandle coCoOnpointDown;

    void ClickSkillUp();
    void OnPointDownSkillUpStart();
    void OnPointUpSkillUpStart();
    // Takes the skill from the row's place; at the cap, ends a hold and disables the buy button.
    void ButtonRefresh();

protected:
    void awake() override;
    void start() override { ButtonRefresh(); }

private:
    engine::Routine coOnPointDown();
};

// The skill page's single instance; it has no behaviour of its own.
class SkillScript : public engine::Component {
protected:
    void awake() override;
};

}  // namespace game

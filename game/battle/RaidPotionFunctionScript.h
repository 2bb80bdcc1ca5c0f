#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class DataManager;

// The four raid potions: buying them with medals, using them on the raid page and their timers.
// A running timer sets the potion's flag, which the raid hit reads; timers run in real time so
// that the boss-defeat slow motion and a paused game do not stretch them.
class RaidPotionFunctionScript : public engine::Component {
public:
    void checkScene(engine::SceneCheck& check) const override;

    static constexpr int potionCount = 4;
    // Medals, by potion number − 1.
    static constexpr int32_t potionPrices[potionCount] = {300, 1000, 5000, 10000};
    // Where GoShop scrolls the shop's content (its local y): the potion offers.
    static constexpr float shopPotionSectionY = 3785;
    // Potions held (0 for numbers outside 1…4).
    static int potionsHeld(const DataManager& dm, int potionNum);

    bool isRemainPotion_01_buff = false;
    bool isRemainPotion_02_buff = false;
    bool isRemainPotion_03_buff = false;
    bool isRemainPotion_04_buff = false;
    engine::RoutineHandle coCoPotion_01_Buff;
    engine::RoutineHandle coCoPotion_02_Buff;
    engine::RoutineHandle coCoPotion_03_Buff;
    engine::RoutineHandle coCoPotion_04_Buff;
    int32_t remainTimePotion_01 = 0;
    int32_t remainTimePotion_02 = 0;
    int32_t remainTimePotion_03 = 0;
    int32_t remainTimePotion_04 = 0;
    engine::Text* txtRemainBuff_potion_01_Time = nullptr;
    engine::Text* txtRemainBuff_potion_02_Time = nullptr;
    engine::Text* txtRemainBuff_potion_03_Time = nullptr;
    engine::Text* txtRemainBuff_potion_04_Time = nullptr;
    engine::Text* txtRemainBuff_potion_01_EA = nullptr;
    engine::Text* txtRemainBuff_potion_02_EA = nullptr;
    engine::Text* txtRemainBuff_potion_03_EA = nullptr;
    engine::Text* txtRemainBuff_potion_04_EA = nullptr;
    engine::GameObject* bgPotion_01 = nullptr;
    engine::GameObject* bgPotion_02 = nullptr;
    engine::GameObject* bgPotion_03 = nullptr;
    engine::GameObject* bgPotion_04 = nullptr;
    // Raid hit factors, set in the scene; potion 4 forces criticals instead.
    float fPotion_01_Effect = 1;
    float fPotion_02_Effect = 1;
    float fPotion_03_Effect = 1;
    float fPotion_04_Effect = 1;  // never read
    int32_t iBuffTime = 0;        // seconds one use adds
    engine::RectTransform* rtContent = nullptr;  // the shop page's scrolling content

    void BuyPotion(int potionNum);
    void ClickUsePotion_01();
    void ClickUsePotion_02();
    void ClickUsePotion_03();
    void ClickUsePotion_04();
    bool SpendMedal(int spendMedalAmount);
    bool SpendPotion(int potionNum);
    void StartPotion_01_Buff();
    void StartPotion_02_Buff();
    void StartPotion_03_Buff();
    void StartPotion_04_Buff();
    engine::Routine CoPotion_01_Buff();
    engine::Routine CoPotion_02_Buff();
    engine::Routine CoPotion_03_Buff();
    engine::Routine CoPotion_04_Buff();
    void UiRefresh(int potionNum);
    void GoShop();

protected:
    void awake() override;
    void start() override;

private:
    // The fields of one potion.
    struct Potion {
        bool& isRemain;
        engine::RoutineHandle& coBuff;
        int32_t& remainTime;
        engine::Text* txtTime;
        engine::Text* txtEA;
        engine::GameObject* bg;
    };
    Potion potion(int potionNum);
    void ClickUsePotion(int potionNum);
    void StartPotionBuff(int potionNum);
    engine::Routine CoPotionBuff(int potionNum);
};

}  // namespace game

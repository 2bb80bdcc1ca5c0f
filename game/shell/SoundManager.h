#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

namespace game {

class DataManager;

// Music on its own audio source and the game's named effect sounds, which obey the effect-sound
// option.
class SoundManager : public engine::Component {
public:
    engine::AudioSource* audioSource = nullptr;
    std::vector<engine::ClipPtr> clipBGM;  // 0: the forge; 1-4: raid tracks
    engine::ClipPtr clipNotEnoughMedal;
    DataManager* dm = nullptr;

    void SoundVolumeRefresh();
    void PlayDefauldBgm();
    void PlayRaidRandomBgm();
    void PitchAndTimeScaleOnOff(bool isOn);

    void ForgeSoundOneShotRandom();
    void HitSoundOneShotRandom();
    void GetCoinSound();
    void GetGemSound();
    void AppearCoinSound();
    void LvUpSuccess();
    void MonsterClear();
    void PassiveSkillUpSound();
    void NotEnoughMedalSound();

    void checkScene(engine::SceneCheck& check) const override;

protected:
    void awake() override;
    void start() override;
};

}  // namespace game

#pragma once

namespace engine {
class SoundLibrary;
}  // namespace engine

namespace content {

// The game's own sounds, made by the synthesiser: every named effect sound, the refusal clip and the
// music. Adds their recipes to the library, where each is synthesised the first time it is asked for.
void addGameSounds(engine::SoundLibrary& sounds);

}  // namespace content

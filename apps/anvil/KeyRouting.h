#pragma once

namespace engine {
class Runtime;
}

namespace anvil {

// A key pressed, sent to the game as the window sends it. Unless an input field is being edited,
// some keys are touches of a finger of their own, so that every rule of touches applies to them:
// an arrow is a flick from the centre over 30 % of the screen, space and Enter are a tap at the
// centre (where the sword lies on its anvil, and the boss stands on the raid page). A key held
// down does not repeat them. Every other key goes down the input chain. The headless driver's keys
// take the same way.
void sendKeyDown(engine::Runtime& runtime, int sdlKeycode, bool repeat);

}  // namespace anvil

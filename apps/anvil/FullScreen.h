#pragma once

struct SDL_Window;

namespace anvil {

// Whether something on the display carries out a window's request for full screen: under X11 an
// EWMH window manager; every other video system does it itself.
bool fullScreenIsCarriedOut(SDL_Window& window);

}  // namespace anvil

/*
 * Registers a canvas with the render system while enabled and withdraws it when disabled.
 */
#include "engine/render/Canvas.h"

#include "engine/render/RenderSystem.h"

namespace engine {

void Canvas::onEnable() { runtime().service<RenderSystem>().canvasEnabled(*this); }

void Canvas::onDisable() { runtime().service<RenderSystem>().canvasDisabled(*this); }

}  // namespace engine

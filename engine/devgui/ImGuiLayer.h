#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

struct ImGuiContext;
struct ImFont;
struct SDL_Texture;

namespace engine {

// Dear ImGui for developer tools, over the whole game. Its panels are built once a frame (late in
// the frame, so that they show the frame's values) on the 720×1280 logical screen with the origin at
// the top left, y down, as ImGui's own coordinates; the overlay pass draws what they built through
// the render device, so a window and a headless screenshot show the same. It takes the touches that
// land on its windows from the head of the input chain, before the game's UI.
class ImGuiLayer : public Service, private InputListener {
public:
    using PanelId = uint64_t;
    using Panel = std::function<void()>;

    explicit ImGuiLayer(Runtime& runtime);
    ~ImGuiLayer() override;
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // Fonts at these pixel sizes, with Latin and the characters of `glyphs` (ImGui bakes only the
    // characters it is given). Call before the first panel is added.
    void useFonts(const std::filesystem::path& file, std::vector<float> sizes, const std::string& glyphs);
    ImFont* font(size_t index) const;

    PanelId addPanel(Panel panel);
    void removePanel(PanelId id);

    void runPhase() override;  // builds the frame's panels

private:
    struct Entry {
        PanelId id;
        Panel panel;
    };
    struct PointerState {
        Vec2 position;  // ImGui's coordinates
        bool down = false;
    };

    bool onTouch(const TouchEvent& event) override;
    bool coversPoint(Vec2 screen) const override;
    void draw(const DrawContext& context);
    void makeContext();
    // Screen pixels (origin bottom left) to ImGui's coordinates (the logical screen, y down).
    Vec2 imguiPoint(Vec2 screen) const;
    bool coversImGuiPoint(Vec2 point) const;

    Runtime& runtime_;
    ImGuiContext* context_ = nullptr;
    std::vector<ImFont*> fonts_;
    std::vector<Entry> panels_;
    PanelId nextId_ = 1;
    bool hooked_ = false;                // into the overlay pass and the input chain
    std::vector<PointerState> pointer_;  // queued: one a frame, so that a quick tap is seen down and up
    std::optional<TouchId> heldTouch_;
    bool built_ = false;
    // Freed with the renderer it was made on: a device is made once a run.
    SDL_Texture* atlas_ = nullptr;
    const RenderDevice* atlasDevice_ = nullptr;
};

}  // namespace engine

/*
 * Turns touches into ImGui mouse input, builds the panels once a frame and draws the resulting
 * triangles through the render device. onTouch only queues pointer states; runPhase feeds them to
 * ImGui one a frame, runs the panels and sets built_, and draw then renders the finished draw
 * lists. built_ also gates hit testing, so touches are judged against the windows of the last
 * built frame. The ImGui context is made by the first useFonts or addPanel, and the font texture
 * by the first draw that needs it.
 */
#include "engine/devgui/ImGuiLayer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "engine/render/RenderDevice.h"
#include "engine/render/Viewport.h"

namespace engine {

namespace {

// ImGui keeps its context in a global: each call sets ours first, so that two runtimes in one
// process keep theirs apart.
class UseContext {
public:
    explicit UseContext(ImGuiContext* context) : previous_(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(context);
    }
    ~UseContext() { ImGui::SetCurrentContext(previous_); }
    UseContext(const UseContext&) = delete;
    UseContext& operator=(const UseContext&) = delete;

private:
    ImGuiContext* previous_;
};

// The cast to Uint8 drops the channels above the one shifted down, so no mask is needed. ImGui's
// shift macros follow the packing it was built with.
SDL_Color colorOf(ImU32 packed) {
    return {static_cast<Uint8>(packed >> IM_COL32_R_SHIFT), static_cast<Uint8>(packed >> IM_COL32_G_SHIFT),
            static_cast<Uint8>(packed >> IM_COL32_B_SHIFT), static_cast<Uint8>(packed >> IM_COL32_A_SHIFT)};
}

}  // namespace

ImGuiLayer::ImGuiLayer(Runtime& runtime) : Service(FramePhase::LateUpdate), runtime_(runtime) {}

// A service goes with its runtime, as the render system and the input that hold its drawer and its
// listener do, and in no set order: it leaves them alone.
ImGuiLayer::~ImGuiLayer() {
    if (context_) ImGui::DestroyContext(context_);
}

void ImGuiLayer::makeContext() {
    if (context_) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of a developer's layout is saved
    io.LogFilename = nullptr;
    io.DisplaySize = {Viewport::kLogicalWidth, Viewport::kLogicalHeight};
    ImGui::SetCurrentContext(previous);
}

void ImGuiLayer::useFonts(const std::filesystem::path& file, std::vector<float> sizes, const std::string& glyphs) {
    makeContext();
    UseContext use(context_);
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // Clearing the atlas frees its fonts, so fonts_ is emptied with it; pointers handed out
    // earlier by font() are dead after this.
    atlas.Clear();
    fonts_.clear();
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(atlas.GetGlyphRangesDefault());
    builder.AddText(glyphs.c_str());
    ImVector<ImWchar> ranges;
    builder.BuildRanges(&ranges);
    for (float size : sizes) {
        // ImGui asserts on a font file it cannot open, hence the check first. The fallback still
        // adds one font per size, so font(i) always matches sizes[i].
        ImFont* font = std::filesystem::exists(file)
                           ? atlas.AddFontFromFileTTF(file.c_str(), size, nullptr, ranges.Data)
                           : nullptr;
        if (!font) {
            runtime_.log().warning("debug overlay: cannot read the font " + file.string() + "; ImGui's own is used");
            ImFontConfig config;
            config.SizePixels = size;
            font = atlas.AddFontDefault(&config);
        }
        fonts_.push_back(font);
    }
    atlas.Build();           // the ranges are read while building
    atlasDevice_ = nullptr;  // the texture is made again
}

ImFont* ImGuiLayer::font(size_t index) const { return index < fonts_.size() ? fonts_[index] : nullptr; }

ImGuiLayer::PanelId ImGuiLayer::addPanel(Panel panel) {
    makeContext();
    // NewFrame needs a built atlas; building one without fonts makes ImGui add its default font.
    if (fonts_.empty()) {
        UseContext use(context_);
        ImGui::GetIO().Fonts->Build();
    }
    // Done once, with the first panel. The hooks stay when all panels are removed, and built_ then
    // makes them do nothing.
    if (!hooked_) {
        hooked_ = true;
        runtime_.service<RenderSystem>().addOverlay(OverlayOrder::kDebug,
                                                    [this](const DrawContext& context) { draw(context); });
        runtime_.service<Input>().addListener(*this, InputLayer::Overlay);
    }
    panels_.push_back({nextId_, std::move(panel)});
    return nextId_++;
}

void ImGuiLayer::removePanel(PanelId id) {
    std::erase_if(panels_, [id](const Entry& e) { return e.id == id; });
}

Vec2 ImGuiLayer::imguiPoint(Vec2 screen) const {
    // Only y is turned over: on the 1280 high logical screen, logical (360, 1200) becomes (360,
    // 80), near the top.
    const Vec2 logical = Viewport::fit(runtime_.screenSize()).screenToLogical(screen);
    return {logical.x, Viewport::kLogicalHeight - logical.y};
}

bool ImGuiLayer::coversPoint(Vec2 screen) const { return context_ && built_ && coversImGuiPoint(imguiPoint(screen)); }

bool ImGuiLayer::coversImGuiPoint(Vec2 p) const {
    // Tests window rectangles directly because a finger has no hover before it lands: ImGui's own
    // capture flag would still describe the previous pointer position. Active marks the windows
    // submitted in the last frame.
    for (const ImGuiWindow* window : context_->Windows)
        if (window->Active && !(window->Flags & ImGuiWindowFlags_NoMouseInputs) &&
            window->Rect().Contains(ImVec2(p.x, p.y)))
            return true;
    return false;
}

bool ImGuiLayer::onTouch(const TouchEvent& event) {
    if (!context_ || !built_) return false;
    const Vec2 point = imguiPoint(event.position);
    if (event.phase == TouchPhase::Down) {
        // One finger at a time plays the mouse. A second one landing on a window is refused and
        // goes on down the input chain.
        if (heldTouch_ || !coversImGuiPoint(point)) return false;
        heldTouch_ = event.id;
        pointer_.push_back({point, true});
        return true;
    }
    // Only the touch whose Down was taken comes here.
    if (event.phase == TouchPhase::Move) {
        pointer_.push_back({point, true});
    } else {
        // Up and Cancel both release the button, so ImGui is not left with it pressed.
        pointer_.push_back({point, false});
        heldTouch_.reset();
    }
    return true;
}

void ImGuiLayer::runPhase() {
    if (!context_) return;
    if (panels_.empty()) {
        built_ = false;  // what the last panels drew goes with them
        return;
    }
    UseContext use(context_);
    ImGuiIO& io = ImGui::GetIO();
    // ImGui requires a positive time step, so a frame of 0 s counts as 0.0001 s. Unscaled time
    // keeps the overlay running while game time is stopped.
    io.DeltaTime = std::max(runtime_.unscaledDeltaTime(), 1e-4f);
    // A Down and an Up that arrive together are seen as pressed in this frame and released in the
    // next. The release frame still has the finger's position, which ImGui needs to count a click;
    // the pointer is moved away only in a later frame with nothing queued.
    if (!pointer_.empty()) {
        io.MousePos = {pointer_.front().position.x, pointer_.front().position.y};
        io.MouseDown[0] = pointer_.front().down;
        pointer_.erase(pointer_.begin());
    } else if (!io.MouseDown[0]) {
        io.MousePos = {-FLT_MAX, -FLT_MAX};  // no hover left behind by a finger that has gone
    }
    ImGui::NewFrame();
    // By index: a panel may remove itself while it draws.
    for (size_t i = 0; i < panels_.size(); ++i) panels_[i].panel();
    ImGui::Render();
    built_ = true;
}

void ImGuiLayer::draw(const DrawContext& context) {
    if (!context_ || !built_) return;
    UseContext use(context_);
    // The draw data belongs to the context and stays valid from Render to the next NewFrame.
    const ImDrawData* data = ImGui::GetDrawData();
    if (!data || data->CmdListsCount == 0) return;
    SDL_Renderer& renderer = context.device.renderer();
    // True on the first draw, after useFonts, or on another device. atlasDevice_ is set only on
    // success, so a failed creation is tried again at the next draw.
    if (atlasDevice_ != &context.device) {
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        atlas_ = SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
        if (!atlas_) {
            runtime_.log().warning(std::string("debug overlay: no font texture: ") + SDL_GetError());
            return;
        }
        SDL_UpdateTexture(atlas_, nullptr, pixels, width * 4);
        SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_BLEND);
        atlasDevice_ = &context.device;
    }
    // ImGui's y runs down from the top of the logical screen; the context's map takes y up.
    auto toDevice = [&](ImVec2 p) { return context.toDevice.apply(Vec2{p.x, Viewport::kLogicalHeight - p.y}); };
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList& list = *data->CmdLists[n];
        vertices.resize(static_cast<size_t>(list.VtxBuffer.Size));
        for (int i = 0; i < list.VtxBuffer.Size; ++i) {
            const ImDrawVert& v = list.VtxBuffer[i];
            const Vec2 p = toDevice(v.pos);
            vertices[static_cast<size_t>(i)] = {{p.x, p.y}, colorOf(v.col), {v.uv.x, v.uv.y}};
        }
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            // Callback commands are skipped, not run.
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            // ClipRect holds two corners, not a size, and the turned y can swap which is lower.
            // Min and abs put that right: corners (10, 200) and (110, 50) give x 10, y 50, width
            // 100, height 150.
            const Vec2 a = toDevice({cmd.ClipRect.x, cmd.ClipRect.y});
            const Vec2 b = toDevice({cmd.ClipRect.z, cmd.ClipRect.w});
            context.device.setClip({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
            indices.resize(cmd.ElemCount);
            for (unsigned i = 0; i < cmd.ElemCount; ++i)
                indices[i] = static_cast<int>(cmd.VtxOffset + list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i)]);
            // The atlas is never given a texture id here, so font and shape commands come with a
            // null one and use atlas_. An id that a panel sets must be an SDL_Texture pointer.
            SDL_Texture* texture = cmd.TextureId ? static_cast<SDL_Texture*>(cmd.TextureId) : atlas_;
            context.device.drawGeometry(texture, vertices, indices);
        }
    }
    // Otherwise the last command's clip would cut whatever is drawn next.
    context.device.clearClip();
}

}  // namespace engine

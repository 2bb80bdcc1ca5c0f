#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/render/Report.h"
#include "engine/render/Texture.h"

namespace engine {

// The game's pictures by resource path: "sword origin/12" is <assetsRoot>/sword origin/12.svg, or
// .png when there is no SVG. Each picture is made once per size asked and kept for the cache's life,
// so the reference get() returns stays valid.
class TextureCache {
public:
    TextureCache(SDL_Renderer& renderer, std::filesystem::path assetsRoot, ReportProblem report);
    ~TextureCache();

    // SVGs are rasterised at pixelWidth × pixelHeight; with one of them 0 the other follows the
    // picture's aspect, with both 0 the picture's own size is used. PNGs keep their own size.
    // A missing or broken file gives a magenta and black checker, reported once per path.
    const Texture& get(std::string_view resourcePath, int pixelWidth = 0, int pixelHeight = 0);

    // A window frame stops rasterising new pictures once this much time went into pictures (0: no
    // limit), so opening a page full of new pictures never freezes the game: a picture not made yet
    // draws as a size of it already made, else as nothing, and is made on one of the next frames.
    // Reading one from the disk cache is quick and never put off.
    void setFrameBudget(double seconds) { frameBudget_ = seconds; }
    // Takes the pictures the workers made since the last frame.
    void newFrame();
    // Waits for the pictures still on the workers and takes them, for a frame that must be whole (a
    // screenshot); returns whether any came.
    bool finishWork();

    // Rasterises SVGs that are not on disk on this many threads instead of in the frame: meanwhile
    // the picture draws as nothing, and a later newFrame() brings it. 0 (the default): in the frame.
    void setWorkers(int count);

    // How frames of play make pictures, in the window and in a headless run drawing every frame.
    static constexpr double kPlayFrameBudget = 0.012;
    static constexpr int kPlayWorkers = 4;

    // Keeps rasterised SVGs in this folder, keyed by the file's content and the size asked, so a later
    // start reads them instead of rasterising again. A damaged or unreadable entry is made afresh;
    // a folder that cannot be written only loses the saving. Empty (the default): no disk cache.
    void setDiskCache(std::filesystem::path folder) { diskCache_ = std::move(folder); }

    // What making pictures has cost so far, for the start-up report.
    struct Work {
        int made = 0;
        double seconds = 0;
        int putOff = 0;  // requests answered with nothing: the picture was not made yet
        int fromDisk = 0;
    };
    const Work& work() const { return work_; }

private:
    struct Key {
        std::string path;
        int width, height;
    };
    struct KeyView {
        std::string_view path;
        int width, height;
    };
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return std::tie(a.path, a.width, a.height) < std::tie(b.path, b.width, b.height);
        }
    };

    struct Workers;

    // For a picture not made yet at this size: the same picture at another size (a popup that grows
    // keeps its pictures), else nothing.
    const Texture& standIn(std::string_view resourcePath);
    // Nothing when the picture is put off to a later frame.
    std::optional<Texture> load(std::string_view resourcePath, int pixelWidth, int pixelHeight);
    std::optional<Texture> loadSvg(Key key, const std::filesystem::path& file, bool overBudget);
    // Takes what the workers made; returns whether anything came.
    bool takeMade();
    // The checker, with the problem reported once per path.
    Texture brokenPicture(std::string_view resourcePath, const std::string& problem, int pixelWidth, int pixelHeight);

    SDL_Renderer& renderer_;
    std::filesystem::path assetsRoot_;
    std::filesystem::path diskCache_;
    ReportProblem report_;
    std::map<Key, Texture, KeyLess> textures_;
    std::set<std::string, std::less<>> reportedPaths_;
    Texture notYet_;  // fully transparent
    double frameBudget_ = 0;
    double spentThisFrame_ = 0;
    Work work_;
    std::set<Key, KeyLess> pending_;    // on the workers
    std::unique_ptr<Workers> workers_;  // declared last: stopped before what they report to goes
};

}  // namespace engine

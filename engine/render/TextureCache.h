#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/core/JoiningThread.h"
#include "engine/render/Report.h"
#include "engine/render/Texture.h"

namespace engine {

// The game's pictures by resource path: "sword origin/12" is <assetsRoot>/sword origin/12.svg, or
// .png when there is no SVG. Each picture is made once per size asked and kept while it is drawn:
// the reference get() returns stays valid until the frame ends (newFrame), and beyond a budget the
// pictures no frame drew lately go (a later get makes them again, from the disk cache where there is one).
class TextureCache {
public:
    // Pictures kept at most, unless the last frame drew more (what a frame draws always stays): a few
    // pictures of the pages left lately, not every size of every picture ever drawn.
    static constexpr long kByteBudget = 4L << 20;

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
    // Ends a frame: lets the pictures it did not draw go beyond the budget, oldest first, and takes
    // the pictures the workers made since the last frame.
    void newFrame();
    // Waits for the pictures still on the workers and takes them, for a frame that must be whole (a
    // screenshot); returns whether any came.
    bool finishWork();
    long bytes() const { return bytes_; }

    // Rasterises SVGs that are not on disk on this many threads instead of in the frame: meanwhile
    // the picture draws as nothing, and a later newFrame() brings it. 0 (the default): in the frame.
    void setWorkers(int count);

    // How frames of play make pictures, in the window and in a headless run drawing every frame.
    static constexpr double kPlayFrameBudget = 0.012;
    static constexpr int kPlayWorkers = 4;

    // Keeps rasterised SVGs in this folder, keyed by the file's content and the size asked, so a later
    // start reads them instead of rasterising again. A damaged or unreadable entry is made afresh;
    // a folder that cannot be written only loses the saving. Empty (the default): no disk cache.
    // Once the first frame has read what it needs, the folder is pruned on a thread of its own
    // (pruneDiskCache with the limits below).
    void setDiskCache(std::filesystem::path folder);

    // Entries unread for longer than this go, then the least lately read ones beyond the size: the
    // pictures of a few window sizes, and not those of every size the window ever had.
    static constexpr std::chrono::hours kDiskCacheMaxAge{24 * 30};
    static constexpr std::uintmax_t kDiskCacheMaxBytes = 96ull << 20;
    // Removes the cache's own entries (and leftovers of interrupted writes) from the folder by those
    // limits; other files and a missing folder are left alone. Reading an entry counts as a use.
    static void pruneDiskCache(const std::filesystem::path& folder, std::chrono::seconds maxAge,
                               std::uintmax_t maxBytes);

    // What making pictures has cost so far, for the start-up report.
    struct Work {
        int made = 0;
        double seconds = 0;
        int putOff = 0;  // requests answered with nothing: the picture was not made yet
        int fromDisk = 0;
    };
    const Work& work() const { return work_; }

    // The largest width and height each picture was made at so far, by resource path: the sizes a
    // build that rasterises the pictures ahead (the browser's) packs them at.
    using Sizes = std::map<std::string, std::pair<int, int>, std::less<>>;
    const Sizes& largestSizes() const { return largestSizes_; }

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

    struct Entry {
        Texture texture;
        std::uint64_t lastFrame;
    };
    struct Workers;

    const Texture& keep(Key key, Texture texture);
    void evictBeyondBudget();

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
    std::map<Key, Entry, KeyLess> textures_;
    long bytes_ = 0;
    std::uint64_t frame_ = 0;
    std::set<std::string, std::less<>> reportedPaths_;
    Texture notYet_;  // fully transparent
    double frameBudget_ = 0;
    double spentThisFrame_ = 0;
    Work work_;
    Sizes largestSizes_;
    std::set<Key, KeyLess> pending_;    // on the workers
    bool pruneDue_ = false;
    JoiningThread pruning_;
    std::unique_ptr<Workers> workers_;  // declared last: stopped before what they report to goes
};

}  // namespace engine

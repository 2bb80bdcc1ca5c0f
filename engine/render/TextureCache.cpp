#include "engine/render/TextureCache.h"

#include <SDL2/SDL.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/render/SvgRasteriser.h"

namespace engine {

namespace {

constexpr int kPlaceholderCell = 8;

// Counts 4 bytes per pixel, so a 256x256 texture weighs 262144 against the budget.
long bytesOf(const Texture& texture) { return 4L * texture.width() * texture.height(); }

// A side that is zero or negative becomes kUnsizedSide, since fromPixels refuses such sizes.
Texture placeholder(SDL_Renderer& renderer, int width, int height) {
    width = width > 0 ? width : kUnsizedSide;
    height = height > 0 ? height : kUnsizedSide;
    std::vector<Rgba8> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Pixel (9, 3) lies in cell (1, 0), sum 1, and is black; (9, 9) lies in cell (1, 1),
            // sum 2, and is magenta.
            bool magenta = ((x / kPlaceholderCell) + (y / kPlaceholderCell)) % 2 == 0;
            pixels[static_cast<size_t>(y * width + x)] = magenta ? Rgba8{255, 0, 255, 255} : Rgba8{0, 0, 0, 255};
        }
    return Texture::fromPixels(renderer, width, height, pixels);
}

// A disk cache entry: a header, then the straight RGBA pixels.
struct EntryHeader {
    // The header is written and read as raw memory, so a change to its fields or to the pixel
    // format needs a different magic to make readEntry turn old entries down.
    char magic[8] = {'A', 'N', 'V', 'P', 'I', 'C', '1', '\n'};
    uint32_t width = 0, height = 0;
};

// Where a rasterisation of this SVG text at the size asked is kept. The rasteriser's version is
// part of the key, so an upgraded librsvg draws afresh.
std::filesystem::path entryFor(const std::filesystem::path& folder, std::string_view svgText, int width, int height) {
    uint64_t hash = 14695981039346656037ull;  // 64-bit FNV-1a
    auto add = [&hash](std::string_view bytes) {
        for (unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
    };
    add(svgText);
    add(svgRasteriserVersion());
    char name[64];
    // The size is in the name because one SVG text has an entry for each size asked. The extension
    // must stay one that pruneDiskCache recognises, or entries would pile up.
    std::snprintf(name, sizeof name, "%016llx-%dx%d.rgba", static_cast<unsigned long long>(hash), width, height);
    return folder / name;
}

// Gives nullopt for a missing or damaged entry alike; loadSvg then goes on as if nothing had been
// kept.
std::optional<Picture> readEntry(const std::filesystem::path& entry) {
    std::ifstream in(entry, std::ios::binary);
    EntryHeader header, expected;
    // The sides are checked before they size the pixel buffer, so a damaged header cannot ask for
    // a huge allocation.
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) ||
        std::memcmp(header.magic, expected.magic, sizeof header.magic) != 0 || header.width < 1 || header.height < 1 ||
        header.width > kMaxPictureSide || header.height > kMaxPictureSide)
        return std::nullopt;
    Picture picture{static_cast<int>(header.width), static_cast<int>(header.height), {}};
    picture.pixels.resize(static_cast<size_t>(header.width) * header.height);
    const auto bytes = static_cast<std::streamsize>(picture.pixels.size() * sizeof(Rgba8));
    // A short or overlong file is a damaged entry.
    if (!in.read(reinterpret_cast<char*>(picture.pixels.data()), bytes) || in.peek() != std::char_traits<char>::eof())
        return std::nullopt;
    std::error_code untouched;  // a read-only cache still reads; it only prunes by the older time
    // The write time doubles as the time of last use, by which pruneDiskCache sorts and ages
    // entries.
    std::filesystem::last_write_time(entry, std::filesystem::file_time_type::clock::now(), untouched);
    return picture;
}

// Written under a name of its own and renamed into place, so a reader never sees half an entry.
void writeEntry(const std::filesystem::path& entry, const Picture& picture) {
    // Filesystem errors are swallowed here: without an entry the picture is still drawn, and a
    // later run rasterises it again.
    std::error_code failed;
    std::filesystem::create_directories(entry.parent_path(), failed);
    std::filesystem::path partial = entry;
    static std::atomic<unsigned> written{0};  // workers may write the same picture of two paths at once
    char suffix[48];
    // The process id keeps two running programs apart, the counter two threads of one. A leftover
    // from a program that stopped midway ends in .part, which pruning also collects.
    std::snprintf(suffix, sizeof suffix, ".%ld-%u.part", static_cast<long>(getpid()), written++);
    partial += suffix;
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        EntryHeader header;
        header.width = static_cast<uint32_t>(picture.width);
        header.height = static_cast<uint32_t>(picture.height);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(picture.pixels.data()),
                  static_cast<std::streamsize>(picture.pixels.size() * sizeof(Rgba8)));
        // Only a file whose every byte went out is renamed; a full disk fails the flush and falls
        // through to the removal below.
        if (out.flush()) {
            out.close();
            std::filesystem::rename(partial, entry, failed);
            if (!failed) return;
        }
    }
    std::filesystem::remove(partial, failed);
}

std::string brokenFile(std::string_view resourcePath, const std::string& reason) {
    return "broken picture for \"" + std::string(resourcePath) + "\": " + reason;
}

// Read with libpng, which screenshots use anyway: SDL_image would bring the libraries of every
// format it reads into each start.
Texture loadPng(SDL_Renderer& renderer, const std::filesystem::path& file) {
    const Picture picture = readPngPicture(file);
    return Texture::fromPixels(renderer, picture.width, picture.height, picture.pixels);
}

}  // namespace

// Rasterisations on worker threads: jobs in, pictures (or why there is none) out.
struct TextureCache::Workers {
    struct Job {
        Key key;
        std::filesystem::path file, entry;  // entry: empty without a disk cache
    };
    struct Done {
        Key key;
        std::optional<Picture> picture;
        std::string problem;
    };

    explicit Workers(int count) {
        for (int i = 0; i < count; ++i) threads.emplace_back([this] { work(); });
    }

    // Jobs still queued are rasterised before the workers leave, because work() returns only on an
    // empty queue. The flag is set under the mutex so that a worker between testing its condition
    // and falling asleep cannot miss the wake-up.
    ~Workers() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        threads.clear();
    }

    void add(Job job) {
        {
            std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        wake.notify_one();
    }

    // Never waits for jobs: it takes what is finished so far and leaves an empty list behind.
    std::vector<Done> takeDone() {
        std::lock_guard lock(mutex);
        return std::exchange(done, {});
    }

    void waitIdle() {
        std::unique_lock lock(mutex);
        // An empty queue is not enough, as a job taken from it may still be in the making;
        // `running` covers that gap.
        idle.wait(lock, [this] { return jobs.empty() && running == 0; });
    }

    // Each worker's loop. The mutex is held while the queue and counters are touched and released
    // while a picture is drawn and written, so workers run side by side and add() is not held up.
    void work() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (jobs.empty()) return;  // stopping, with every job done
            Job job = std::move(jobs.front());
            jobs.pop_front();
            ++running;
            lock.unlock();
            // The key moves into the result here, so the size is read from result.key from now on;
            // job.key is spent.
            Done result{std::move(job.key), std::nullopt, {}};
            try {
                result.picture = rasteriseSvg(job.file, result.key.width, result.key.height);
                if (!job.entry.empty()) writeEntry(job.entry, *result.picture);
            } catch (const PictureError& error) {
                result.problem = error.reason;
            }
            lock.lock();
            // The result is stored and `running` lowered under one lock, so once waitIdle returns,
            // takeDone finds the result of every finished job.
            done.push_back(std::move(result));
            --running;
            idle.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake, idle;
    bool stopping = false;  // the queue is closing: the workers leave once it is empty
    int running = 0;        // jobs taken and not done yet
    std::deque<Job> jobs;
    std::vector<Done> done;
    // Declared last, so the mutex, conditions and queue are constructed before the first thread
    // starts and destroyed after this vector.
    std::vector<JoiningThread> threads;
};

// The single transparent pixel is made up front, so standIn has something to return even before
// any picture exists.
TextureCache::TextureCache(SDL_Renderer& renderer, std::filesystem::path assetsRoot, ReportProblem report)
    : renderer_(renderer),
      assetsRoot_(std::move(assetsRoot)),
      report_(std::move(report)),
      notYet_(Texture::fromPixels(renderer, 1, 1, std::array{Rgba8{0, 0, 0, 0}})) {}

// Defined here because destroying the workers needs the full Workers type.
TextureCache::~TextureCache() = default;

// Pruning waits for the next newFrame. An empty folder turns the disk cache off.
void TextureCache::setDiskCache(std::filesystem::path folder) {
    diskCache_ = std::move(folder);
    pruneDue_ = !diskCache_.empty();
}

// Walks the entries from the most recently used and removes those too old or past the byte limit.
// With a limit of 100 and sizes 40, 30 and 50 the running sum is 40, 70, 120, so the third goes,
// and so does everything older, since the sum never falls.
void TextureCache::pruneDiskCache(const std::filesystem::path& folder, std::chrono::seconds maxAge,
                                  std::uintmax_t maxBytes) {
    namespace fs = std::filesystem;
    struct Found {
        fs::path path;
        fs::file_time_type used;
        std::uintmax_t size;
    };
    std::vector<Found> entries;
    std::error_code failed;
    for (fs::directory_iterator it(folder, failed), end; !failed && it != end; it.increment(failed)) {
        const fs::path& path = it->path();
        // Only the two extensions this cache writes are considered; other files in the folder are
        // left alone.
        const bool ours = path.extension() == ".rgba" || path.extension() == ".part";
        if (!ours || !it->is_regular_file(failed)) continue;
        Found entry{path, fs::last_write_time(path, failed), it->file_size(failed)};
        if (!failed) entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(),
              [](const Found& a, const Found& b) { return a.used > b.used; });  // newest first
    const auto oldest = fs::file_time_type::clock::now() - maxAge;
    std::uintmax_t kept = 0;
    for (const Found& entry : entries) {
        kept += entry.size;
        if (entry.used < oldest || kept > maxBytes) fs::remove(entry.path, failed);
    }
}

// The old workers finish their queue first, but results not yet taken are lost with them. Clearing
// pending_ lets those pictures be asked for again instead of waiting forever. With a count of 0,
// loadSvg rasterises on the calling thread.
void TextureCache::setWorkers(int count) {
    workers_.reset();
    pending_.clear();
    if (count > 0) workers_ = std::make_unique<Workers>(count);
}

void TextureCache::newFrame() {
    spentThisFrame_ = 0;
    // Runs before the frame number rises, so that textures used in the frame just ended still
    // count as in use.
    evictBeyondBudget();
    ++frame_;
    if (std::exchange(pruneDue_, false)) {
        if (pruning_.joinable()) pruning_.join();
        // The folder is copied into the thread, so a later setDiskCache does not change it under a
        // running prune.
        pruning_ =
            JoiningThread([folder = diskCache_] { pruneDiskCache(folder, kDiskCacheMaxAge, kDiskCacheMaxBytes); });
    }
    takeMade();
}

// Blocks until the workers are idle; true means at least one picture or placeholder came in, so a
// redraw would differ.
bool TextureCache::finishWork() {
    if (!workers_ || pending_.empty()) return false;
    workers_->waitIdle();
    return takeMade();
}

bool TextureCache::takeMade() {
    if (!workers_) return false;
    std::vector<Workers::Done> made = workers_->takeDone();
    for (Workers::Done& done : made) {
        pending_.erase(done.key);
        ++work_.made;
        Texture texture = done.picture ? Texture::fromPixels(renderer_, done.picture->width, done.picture->height,
                                                             done.picture->pixels)
                                       : brokenPicture(done.key.path, brokenFile(done.key.path, done.problem),
                                                       done.key.width, done.key.height);
        // The key is moved last, as the lines above still read its path and size.
        keep(std::move(done.key), std::move(texture));
    }
    return !made.empty();
}

const Texture& TextureCache::keep(Key key, Texture texture) {
    bytes_ += bytesOf(texture);
    // Records the texture's real size, which for a PNG need not be the size asked. Eviction does
    // not lower it.
    auto& [largestWidth, largestHeight] = largestSizes_[key.path];
    largestWidth = std::max(largestWidth, texture.width());
    largestHeight = std::max(largestHeight, texture.height());
    auto [entry, fresh] = textures_.try_emplace(std::move(key), Entry{Texture(), frame_});
    // A texture replaced under the same key is taken off the sum, or its bytes would count twice.
    if (!fresh) bytes_ -= bytesOf(entry->second.texture);
    entry->second = {std::move(texture), frame_};
    return entry->second.texture;
}

// Drops the longest unused textures first until the sum fits. Those used in the current frame are
// spared, so the sum can stay above the budget when they alone exceed it.
void TextureCache::evictBeyondBudget() {
    if (bytes_ <= kByteBudget) return;
    std::vector<decltype(textures_)::iterator> idle;
    for (auto it = textures_.begin(); it != textures_.end(); ++it)
        if (it->second.lastFrame != frame_) idle.push_back(it);
    std::sort(idle.begin(), idle.end(),
              [](const auto& a, const auto& b) { return a->second.lastFrame < b->second.lastFrame; });
    for (auto it : idle) {
        if (bytes_ <= kByteBudget) break;
        bytes_ -= bytesOf(it->second.texture);
        textures_.erase(it);
    }
}

const Texture& TextureCache::get(std::string_view resourcePath, int pixelWidth, int pixelHeight) {
    auto found = textures_.find(KeyView{resourcePath, pixelWidth, pixelHeight});
    if (found != textures_.end()) {
        found->second.lastFrame = frame_;
        return found->second.texture;
    }
    // Already with a worker: asking load again would queue the same job twice.
    if (pending_.contains(KeyView{resourcePath, pixelWidth, pixelHeight})) return standIn(resourcePath);
    const auto began = std::chrono::steady_clock::now();
    std::optional<Texture> texture = load(resourcePath, pixelWidth, pixelHeight);
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    spentThisFrame_ += spent;
    work_.seconds += spent;
    if (!texture) return standIn(resourcePath);
    ++work_.made;
    return keep(Key{std::string(resourcePath), pixelWidth, pixelHeight}, std::move(*texture));
}

const Texture& TextureCache::standIn(std::string_view resourcePath) {
    // The sizes of one path are neighbours in the map: the last is the largest.
    Entry* made = nullptr;
    for (auto it = textures_.lower_bound(KeyView{resourcePath, 0, 0});
         it != textures_.end() && it->first.path == resourcePath; ++it)
        made = &it->second;
    if (made) {
        made->lastFrame = frame_;
        return made->texture;
    }
    ++work_.putOff;
    return notYet_;
}

// nullopt means "not now". A missing or broken picture gives a placeholder instead, which get
// keeps like any texture, so the failure is not repeated on each call.
std::optional<Texture> TextureCache::load(std::string_view resourcePath, int pixelWidth, int pixelHeight) {
    // Tested before the work, so one load may overshoot: with a budget of 4 ms and 3.9 ms spent,
    // another still starts. A budget of 0 means no limit.
    const bool overBudget = frameBudget_ > 0 && spentThisFrame_ >= frameBudget_;
    std::filesystem::path base = assetsRoot_ / std::filesystem::path(resourcePath);
    std::filesystem::path svg = base, png = base;
    svg += ".svg";
    png += ".png";
    try {
        std::error_code unreadable;
        if (hasSvgPicture(svg))
            return loadSvg(Key{std::string(resourcePath), pixelWidth, pixelHeight}, svg, overBudget);
        if (std::filesystem::exists(png, unreadable)) {
            if (overBudget) return std::nullopt;
            return loadPng(renderer_, png);
        }
        return brokenPicture(resourcePath, "no picture " + svg.string() + " or .png", pixelWidth, pixelHeight);
    } catch (const PictureError& error) {
        return brokenPicture(resourcePath, brokenFile(resourcePath, error.reason), pixelWidth, pixelHeight);
    }
}

// The set insertion succeeds only the first time, so a path is reported once however many sizes of
// it are asked for.
Texture TextureCache::brokenPicture(std::string_view resourcePath, const std::string& problem, int pixelWidth,
                                    int pixelHeight) {
    if (reportedPaths_.insert(std::string(resourcePath)).second)
        reportProblem(report_, problem + " (drawing a placeholder)");
    return placeholder(renderer_, pixelWidth, pixelHeight);
}

// Tries the cheapest source first: the disk entry, then a worker, then rasterising here. Only the
// last heeds the frame budget.
std::optional<Texture> TextureCache::loadSvg(Key key, const std::filesystem::path& file, bool overBudget) {
    std::filesystem::path entry;
    if (!diskCache_.empty()) {
        std::ifstream in(file, std::ios::binary);
        // The whole text goes into the entry's name, so an edited drawing misses its old entry and
        // is rasterised afresh.
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        entry = entryFor(diskCache_, text, key.width, key.height);
        if (std::optional<Picture> kept = readEntry(entry)) {
            ++work_.fromDisk;
            return Texture::fromPixels(renderer_, kept->width, kept->height, kept->pixels);
        }
    }
    if (workers_) {
        // Copied into pending_ before the next line moves the key away; takeMade erases it when
        // the result arrives.
        pending_.insert(key);
        workers_->add({std::move(key), file, std::move(entry)});
        return std::nullopt;
    }
    if (overBudget) return std::nullopt;
    Picture picture = rasteriseSvg(file, key.width, key.height);
    if (!entry.empty()) writeEntry(entry, picture);
    return Texture::fromPixels(renderer_, picture.width, picture.height, picture.pixels);
}

}  // namespace engine

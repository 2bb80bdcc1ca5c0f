/*
 * Opens SDL_ttf fonts on demand and caches them by key, with the fonts of one file reading from a
 * shared memory mapping. A request tries the face's own file, then the fallback. Failures are kept
 * at two levels, the file in unopenable_ and the key as a null font, so neither is retried.
 */
#include "engine/render/FontLibrary.h"

#include <SDL2/SDL_ttf.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace engine {

FontLibrary::MappedFile::MappedFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    // mmap rejects a length of zero, and SDL_RWFromConstMem takes its size as an int. A refused
    // file leaves size_ at 0, which open() treats as a failure.
    if (fstat(fd, &info) == 0 && info.st_size > 0 && info.st_size <= INT_MAX) {
        void* mapped = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            // The mapping stays valid after the descriptor is closed below.
            data_ = mapped;
            size_ = static_cast<size_t>(info.st_size);
        }
    }
    ::close(fd);
}

FontLibrary::MappedFile::~MappedFile() {
    if (data_) munmap(data_, size_);
}

void FontLibrary::FontCloser::operator()(TTF_Font* font) const { TTF_CloseFont(font); }

FontLibrary::FontLibrary(FontFiles files, ReportProblem report) : files_(std::move(files)), report_(std::move(report)) {
    initialised_ = TTF_Init() == 0;
    if (!initialised_)
        reportProblem(report_, std::string("cannot start SDL_ttf, text will not show: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit; left to member destruction, they would close after it.
    fonts_.clear();
    if (initialised_)
        TTF_Quit();
}

const std::filesystem::path& FontLibrary::fileOf(FontFace face) const {
    switch (face) {
        case FontFace::Regular: return files_.regular;
        case FontFace::Bold: return files_.bold;
        case FontFace::Fallback: break;
    }
    return files_.fallback;
}

TTF_Font* FontLibrary::font(const FontKey& key) {
    if (!initialised_)
        return nullptr;
    auto found = fonts_.find(key);
    if (found != fonts_.end())
        return found->second.get();
    TTF_Font* opened = open(key, fileOf(key.face));
    // The result is cached under the key asked for, so a Bold key may hold a font of the fallback
    // file.
    if (!opened && key.face != FontFace::Fallback)
        opened = open(key, files_.fallback);
    // A font that would not open is remembered as nullptr, so it is not tried again every frame.
    fonts_.emplace(key, opened);
    return opened;
}

TTF_Font* FontLibrary::open(const FontKey& key, const std::filesystem::path& file) {
    if (unopenable_.contains(file))
        return nullptr;
    auto bytes = fileBytes_.try_emplace(file, file).first;
    const MappedFile& mapped = bytes->second;
    // The 1 makes SDL_ttf free the stream object with the font; the mapped bytes stay owned by
    // fileBytes_.
    TTF_Font* font =
        mapped.size() == 0
            ? nullptr
            : TTF_OpenFontRW(SDL_RWFromConstMem(mapped.data(), static_cast<int>(mapped.size())), 1, key.pixelSize);
    if (!font) {
        const std::string reason = mapped.size() == 0 ? "unreadable or empty" : TTF_GetError();
        unopenable_.insert(file);
        fileBytes_.erase(bytes);
        reportProblem(report_, "cannot open font " + file.string() + ": " + reason);
        return nullptr;
    }
    // Style and outline are state of the opened font, which is why both belong to the key.
    if (key.italic)
        TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
    if (key.outline > 0)
        TTF_SetFontOutline(font, key.outline);
    return font;
}

// Checks the plain font at this size, without italic or outline, and opens the fallback only when
// the own face lacks the glyph. If neither has it, the own face is returned.
FontFace FontLibrary::faceFor(bool bold, char32_t character, int pixelSize) {
    FontFace own = bold ? FontFace::Bold : FontFace::Regular;
    TTF_Font* ownFont = font({own, pixelSize});
    if (ownFont && TTF_GlyphIsProvided32(ownFont, character))
        return own;
    TTF_Font* fallback = font({FontFace::Fallback, pixelSize});
    return fallback && TTF_GlyphIsProvided32(fallback, character) ? FontFace::Fallback : own;
}

}  // namespace engine

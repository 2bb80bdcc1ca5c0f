/*
 * Opens fonts on demand and caches them by key, while the file bytes are cached by path and shared
 * between sizes and styles. font() tries the face's own file, then the fallback, and stores the
 * result under the requested key. Failures are remembered both per key and per file.
 */
#include "engine/render/FontLibrary.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace engine {

void FontLibrary::FontCloser::operator()(TTF_Font* font) const { TTF_CloseFont(font); }

FontLibrary::FontLibrary(FontFiles files, ReportProblem report) : files_(std::move(files)), report_(std::move(report)) {
    initialised_ = TTF_Init() == 0;
    if (!initialised_)
        reportProblem(report_, std::string("cannot start SDL_ttf, text will not show: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit() shuts the library down, but members are destroyed
    // only after this body has run.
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
    // Opened with the key's size, style and outline, and kept under the original face, so later
    // look-ups find it directly.
    if (!opened && key.face != FontFace::Fallback)
        opened = open(key, files_.fallback);
    // A font that would not open is remembered as nullptr, so it is not tried again every frame.
    fonts_.emplace(key, opened);
    return opened;
}

TTF_Font* FontLibrary::open(const FontKey& key, const std::filesystem::path& file) {
    if (unopenable_.contains(file))
        return nullptr;
    auto [bytes, fresh] = fileBytes_.try_emplace(file);
    if (fresh) {
        // Opening at the end makes tellg() give the file size. A file that cannot be opened counts
        // as size 0, and a failed read leaves the bytes empty, which is treated as a failure
        // below.
        std::ifstream in(file, std::ios::binary | std::ios::ate);
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
        bytes->second.resize(static_cast<size_t>(std::max<std::streamoff>(size, 0)));
        if (!in.seekg(0) || !in.read(reinterpret_cast<char*>(bytes->second.data()), size)) bytes->second.clear();
    }
    // SDL reads straight from these bytes without copying them. The 1 makes SDL_ttf free the
    // stream wrapper with the font, not the bytes.
    TTF_Font* font =
        bytes->second.empty()
            ? nullptr
            : TTF_OpenFontRW(SDL_RWFromConstMem(bytes->second.data(), static_cast<int>(bytes->second.size())), 1,
                             key.pixelSize);
    if (!font) {
        const std::string reason = bytes->second.empty() ? "unreadable or empty" : TTF_GetError();
        unopenable_.insert(file);
        fileBytes_.erase(bytes);
        reportProblem(report_, "cannot open font " + file.string() + ": " + reason);
        return nullptr;
    }
    if (key.italic)
        TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
    if (key.outline > 0)
        TTF_SetFontOutline(font, key.outline);
    return font;
}

FontFace FontLibrary::faceFor(bool bold, char32_t character, int pixelSize) {
    FontFace own = bold ? FontFace::Bold : FontFace::Regular;
    TTF_Font* ownFont = font({own, pixelSize});
    if (ownFont && TTF_GlyphIsProvided32(ownFont, character))
        return own;
    TTF_Font* fallback = font({FontFace::Fallback, pixelSize});
    // When neither font has the glyph, the run's own face is kept.
    return fallback && TTF_GlyphIsProvided32(fallback, character) ? FontFace::Fallback : own;
}

}  // namespace engine

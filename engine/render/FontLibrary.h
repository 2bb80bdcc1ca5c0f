#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "engine/render/Report.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontFiles {
    std::filesystem::path regular = "/usr/share/fonts/truetype/nanum/NanumSquareRoundR.ttf";
    std::filesystem::path bold = "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf";
    // Stands in for a face whose file will not open, and draws the characters the others lack.
    std::filesystem::path fallback = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";
};

enum class FontFace : std::uint8_t { Regular, Bold, Fallback };

struct FontKey {
    FontFace face = FontFace::Regular;
    int pixelSize = 32;
    bool italic = false;
    int outline = 0;  // pixels of outline around every glyph; 0 for the glyphs themselves

    auto operator<=>(const FontKey&) const = default;
};

// The text fonts, opened lazily per face, pixel size, style and outline. Owns an SDL_ttf
// initialisation (counted by SDL_ttf, so several libraries may live side by side).
class FontLibrary {
public:
    explicit FontLibrary(FontFiles files = {}, ReportProblem report = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // nullptr when neither the face's file nor the fallback opens (reported once per file).
    TTF_Font* font(const FontKey& key);

    // The face that draws the character: the run's own one when it has the glyph, else the
    // fallback when that one has it.
    FontFace faceFor(bool bold, char32_t character, int pixelSize);

private:
    struct FontCloser {
        void operator()(TTF_Font* font) const;
    };

    TTF_Font* open(const FontKey& key, const std::filesystem::path& file);
    const std::filesystem::path& fileOf(FontFace face) const;

    FontFiles files_;
    ReportProblem report_;
    bool initialised_ = false;
    // A font file mapped into memory once, read-only: FreeType reading glyphs from the file costs a
    // seek and a read each, and a copy on the heap would be the game's own memory, where mapped
    // pages are the system's file cache, shared and dropped under pressure.
    class MappedFile {
    public:
        explicit MappedFile(const std::filesystem::path& file);
        ~MappedFile();
        MappedFile(const MappedFile&) = delete;
        MappedFile& operator=(const MappedFile&) = delete;
        const void* data() const { return data_; }
        size_t size() const { return size_; }  // 0 when the file would not map

    private:
        void* data_ = nullptr;
        size_t size_ = 0;
    };

    // Declared before the fonts, which read the files until they close.
    std::map<std::filesystem::path, MappedFile> fileBytes_;
    std::map<FontKey, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
    std::set<std::filesystem::path> unopenable_;
};

}  // namespace engine

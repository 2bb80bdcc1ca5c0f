/*
 * Checks the folder in which the texture cache keeps finished pictures for later starts. A later
 * start is played by a new device that shares nothing with the last one but the asset folder and
 * the disk cache folder; the work counters then tell whether the picture was read from disk or
 * drawn from its SVG, and a pixel tells whether it is the right one. Between starts the tests
 * change the source, damage the entry, block the folder or set file times back. Pruning is called
 * directly, with an age and a size limit.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>

#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

const char* kRedSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#ff0000"/></svg>)";
// As long as the red file to the byte, so a change between the two cannot be told from the length.
const char* kBlueSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#0000ff"/></svg>)";

class TextureDiskCacheTest : public test::OffscreenFixture {
protected:
    // A folder below the temporary one, not created here, so the first start has to make it
    // itself.
    std::filesystem::path folder() const { return kept.path() / "pictures"; }

    // A fresh device, as a later start has, reading pictures through the disk cache; the centre
    // pixel of the 8 × 8 picture drawn over the 16 × 16 target.
    Rgba8 drawnAfresh(const TextureCache::Work& expected) {
        // The new device has an empty cache in memory, so the picture can come only from the disk
        // entry or from the SVG.
        auto device = makeDevice(16, 16);
        // Has to come before the first get, or that picture would be made without looking in the
        // folder.
        device->textures().setDiskCache(folder());
        device->clear(Color::black());
        device->drawTexture(device->textures().get("flag", 8, 8), quadOf({0, 0, 16, 16}));
        // A picture read from disk counts as made too, which is why callers expect made = 1 in
        // both cases.
        EXPECT_EQ(device->textures().work().made, expected.made);
        EXPECT_EQ(device->textures().work().fromDisk, expected.fromDisk);
        return device->readPixels().at(8, 8);
    }

    // The iterator throws when the folder does not exist, so this is for use after a start that
    // has written an entry.
    std::vector<std::filesystem::path> entries() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder())) found.push_back(entry.path());
        return found;
    }

    // Belongs to the fixture and not to a device, so its files outlast every device a test makes.
    test::TempDir kept;
};

constexpr Rgba8 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

TEST_F(TextureDiskCacheTest, ALaterStartReadsThePictureAndAChangedFileIsDrawnAfresh) {
    assets.write("flag.svg", kRedSvg);
    EXPECT_EQ(drawnAfresh({.made = 1, .fromDisk = 0}), kRed);
    ASSERT_EQ(entries().size(), 1u);
    EXPECT_EQ(drawnAfresh({.made = 1, .fromDisk = 1}), kRed);

    assets.write("flag.svg", kBlueSvg);
    EXPECT_EQ(drawnAfresh({.made = 1, .fromDisk = 0}), kBlue) << "a stale entry is never used";
    EXPECT_EQ(drawnAfresh({.made = 1, .fromDisk = 1}), kBlue);
    EXPECT_TRUE(reports.empty());
}

TEST_F(TextureDiskCacheTest, ADamagedEntryIsIgnoredAndMadeAgain) {
    assets.write("flag.svg", kRedSvg);
    drawnAfresh({.made = 1, .fromDisk = 0});
    const std::filesystem::path entry = entries().at(0);
    // Taken while the entry is whole. Every repair writes the same 8 by 8 picture, so the size
    // still holds when the entry is cut short later.
    const auto size = std::filesystem::file_size(entry);
    struct Damage {
        const char* what;
        std::function<void()> apply;
    };
    const Damage damages[] = {
        {"empty", [&] { std::ofstream(entry, std::ios::trunc); }},
        {"cut short", [&] { std::filesystem::resize_file(entry, size - 1); }},
        {"too long", [&] { std::ofstream(entry, std::ios::app) << "x"; }},
        {"another format", [&] { std::fstream(entry, std::ios::in | std::ios::out | std::ios::binary) << "PNG"; }},
        {"a huge size in its header",
         [&] {
             // Opening for reading and writing keeps the old content, so the file has its right
             // length and only four bytes of the header are wrong.
             std::fstream file(entry, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(8);
             file.write("\xff\xff\xff\x7f", 4);
         }},
    };
    for (const Damage& damage : damages) {
        damage.apply();
        // The first start must turn the entry down and draw the SVG; the second must find it
        // repaired. That also leaves a whole entry for the next damage to work on.
        EXPECT_EQ(drawnAfresh({.made = 1, .fromDisk = 0}), kRed) << damage.what;
        EXPECT_EQ(drawnAfresh({.made = 1, .fromDisk = 1}), kRed) << damage.what << ": written again";
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(TextureDiskCacheTest, AFolderThatCannotBeWrittenOnlyLosesTheSaving) {
    assets.write("flag.svg", kRedSvg);
    // A plain file takes the folder's name, so no folder can be made there. Both starts then draw
    // the picture themselves, without a report.
    kept.write("pictures", "a file where the folder should be");
    EXPECT_EQ(drawnAfresh({.made = 1, .fromDisk = 0}), kRed);
    EXPECT_EQ(drawnAfresh({.made = 1, .fromDisk = 0}), kRed);
    EXPECT_TRUE(reports.empty());
}

TEST_F(TextureDiskCacheTest, PruningDropsOldEntriesThenTheLeastLatelyReadBeyondTheSize) {
    using namespace std::chrono_literals;
    const auto now = std::filesystem::file_time_type::clock::now();
    struct File {
        const char* name;
        std::chrono::hours age;
        bool kept;
    };
    // 100 bytes each, against a limit of 250 bytes and 30 days.
    const File files[] = {
        {"a-new.rgba", 1h, true},
        {"b-read-yesterday.rgba", 24h, true},
        {"c-last-week.rgba", 24h * 7, false},  // the third newest: over the size
        {"d-old.rgba", 24h * 40, false},
        {"e-interrupted.rgba.part", 24h * 40, false},
        {"notes.txt", 24h * 400, true},  // not the cache's
    };
    for (const File& file : files) {
        kept.write("pictures/" + std::string(file.name), std::string(100, 'x'));
        // Set after the write, since writing gives the file the present time.
        std::filesystem::last_write_time(folder() / file.name, now - file.age);
    }
    // The two newest entries take 200 of the 250 bytes, and the third would make 300, so it goes
    // though it is young enough. The two files 40 days old go by age, the unfinished one included.
    TextureCache::pruneDiskCache(folder(), 24h * 30, 250);
    for (const File& file : files) EXPECT_EQ(std::filesystem::exists(folder() / file.name), file.kept) << file.name;

    TextureCache::pruneDiskCache(kept.path() / "none", 24h, 0);  // a missing folder is no error
}

TEST_F(TextureDiskCacheTest, ReadingAnEntryKeepsItFromBeingPrunedAsOld) {
    using namespace std::chrono_literals;
    assets.write("flag.svg", kRedSvg);
    drawnAfresh({.made = 1, .fromDisk = 0});
    const std::filesystem::path entry = entries().at(0);
    // Sets the entry back 40 days, past the limit of 30. The start that follows reads it, which
    // has to renew its time.
    std::filesystem::last_write_time(entry, std::filesystem::file_time_type::clock::now() - 24h * 40);
    EXPECT_EQ(drawnAfresh({.made = 1, .fromDisk = 1}), kRed);
    // The size limit of 1,048,576 bytes is far above one small picture, so age alone could remove
    // the entry.
    TextureCache::pruneDiskCache(folder(), 24h * 30, 1 << 20);
    EXPECT_TRUE(std::filesystem::exists(entry));
}

}  // namespace
}  // namespace engine

/*
 * Checks how text is measured, wrapped, shrunk to a box and cached, against fonts loaded from
 * files. Few expected numbers are fixed: a test first takes a width or height from measureText,
 * then builds a limit or a box from it for layoutText or fittedStyle, so the checks compare
 * results with one another and not with the metrics of one font. The layouts are judged by the
 * text of their lines, put together from pieces, and by sizes and positions. fittedStyle returns a
 * style and no layout, so its result has to go through layoutText with the same box width before
 * the lines can be looked at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/TextLayout.h"

namespace engine {
namespace {

// The default size is the one that WordSpanningRunsWrapsAsOne repeats in its hand-made runs, so
// widths measured through this helper can serve as limits there.
std::vector<TextRun> plain(const std::string& text, float size = 32) { return {TextRun{text, Color::white(), size}}; }

// Joins the pieces of a line, so that a line made of several runs or fonts compares as one string.
// A line without pieces gives an empty string and keeps its place in the list.
std::vector<std::string> lineTexts(const TextLayout& layout) {
    std::vector<std::string> texts;
    for (const TextLayout::Line& line : layout.lines) {
        std::string text;
        for (const TextLayout::Piece& piece : line.pieces)
            text += piece.text;
        texts.push_back(text);
    }
    return texts;
}

class TextLayoutTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for every test, so each test starts with a library of its
    // own.
    FontLibrary fonts;
};

TEST_F(TextLayoutTest, MeasureGrowsWithTextAndSize) {
    Vec2 short_ = measureText(fonts, plain("망치"));
    Vec2 longer = measureText(fonts, plain("망치와 모루 123"));
    Vec2 larger = measureText(fonts, plain("망치", 64));
    EXPECT_GT(short_.x, 0);
    EXPECT_GT(longer.x, short_.x);
    // Both texts stand on one line at one font size, and the height follows the size, not the
    // characters.
    EXPECT_EQ(longer.y, short_.y);
    EXPECT_GT(larger.x, short_.x);
    EXPECT_GT(larger.y, short_.y);
    // A run without text and a list without runs both measure zero in height too, unlike the empty
    // line between two newlines further down.
    EXPECT_EQ(measureText(fonts, plain("")), Vec2{});
    EXPECT_EQ(measureText(fonts, {}), Vec2{});
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
    auto runs = plain("강철 망치로 모루 위의 검을 두드려 더 강하게 만드세요");
    float oneLine = measureText(fonts, runs).x;
    TextLayout wrapped = layoutText(fonts, runs, 200, {});
    EXPECT_LE(wrapped.size.x, 200);
    EXPECT_GT(wrapped.lines.size(), 2u);
    // The space a line was broken at may stay neither at the end of the one line nor at the start
    // of the next.
    for (const std::string& line : lineTexts(wrapped)) {
        EXPECT_NE(line.front(), ' ') << line;
        EXPECT_NE(line.back(), ' ') << line;
    }

    TextStyle noWrap;
    noWrap.wrap = false;
    TextLayout single = layoutText(fonts, runs, 200, noWrap);
    EXPECT_EQ(single.lines.size(), 1u);
    // Without wrapping the limit of 200 does not cut the reported size: the line is as wide as
    // when measured without a limit.
    EXPECT_EQ(single.size.x, oneLine);
}

TEST_F(TextLayoutTest, SpacesAtAWrapTakeNoRoom) {
    float word = measureText(fonts, plain("aaa")).x;
    // The letters may differ in width, so the limit comes from the wider word. The 1 on top is
    // slack, too little for a space and a second word.
    float wider = std::max(word, measureText(fonts, plain("bbb")).x);
    TextLayout layout = layoutText(fonts, plain("aaa bbb"), wider + 1, {});
    ASSERT_EQ(lineTexts(layout), (std::vector<std::string>{"aaa", "bbb"}));
    // Exactly the width of the word: the space the line broke at is not counted.
    EXPECT_EQ(layout.lines[0].width, word);
    // A paragraph's leading spaces stay: they are the writer's indent.
    EXPECT_GT(measureText(fonts, plain("  aaa")).x, word);
}

TEST_F(TextLayoutTest, TooLongWordBreaksBetweenSyllablesLosingNothing) {
    // Fourteen syllables without a space, so a limit of 100 at size 32 can be kept only by
    // breaking inside the word.
    const std::string word = "가나다라마바사아자차카타파하";
    TextLayout layout = layoutText(fonts, plain("앞 " + word), 100, {});
    std::vector<std::string> lines = lineTexts(layout);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0], "앞");  // the long word starts on a line of its own
    std::string joined;
    for (size_t i = 1; i < lines.size(); ++i)
        joined += lines[i];
    EXPECT_EQ(joined, word);
    for (const TextLayout::Line& line : layout.lines)
        EXPECT_LE(line.width, 100);
}

TEST_F(TextLayoutTest, NarrowerThanOneCharacterStillAdvances) {
    // A line has to take at least one character even when it is too wide for the limit, or the
    // layout would never get to the end of the text.
    EXPECT_EQ(lineTexts(layoutText(fonts, plain("가나"), 1, {})), (std::vector<std::string>{"가", "나"}));
}

TEST_F(TextLayoutTest, WordSpanningRunsWrapsAsOne) {
    // The limit has room for the first run and "bb" together, so a layout that broke between runs
    // would leave "bb" on the first line. No space parts "bb" from "cc", so they must move down as
    // one word. The 2 added later is slack for "bb", which is bold in the runs but measured here
    // in the regular face.
    float fits = measureText(fonts, plain("aaaa bb")).x;
    std::vector<TextRun> runs{{"aaaa ", Color::white(), 32}, {"bb", Color::rgb(0xffcc00), 32, true},
                              {"cc", Color::white(), 32}};
    EXPECT_EQ(lineTexts(layoutText(fonts, runs, fits + 2, {})), (std::vector<std::string>{"aaaa", "bbcc"}));
}

TEST_F(TextLayoutTest, NewlinesMakeLinesAndSpacingSpreadsThem) {
    float lineHeight = measureText(fonts, plain("a")).y;
    TextLayout layout = layoutText(fonts, plain("a\n\nb"), kNoWidthLimit, {});
    EXPECT_EQ(lineTexts(layout), (std::vector<std::string>{"a", "", "b"}));
    // The empty line in the middle is as high as the other two.
    EXPECT_FLOAT_EQ(layout.size.y, 3 * lineHeight);

    TextStyle spaced;
    spaced.lineSpacing = 1.5f;
    // Spacing stretches the step from one line to the next and not the last line: 1.5 for the
    // first plus 1 for the second gives 2.5.
    EXPECT_FLOAT_EQ(measureText(fonts, plain("a\nb"), kNoWidthLimit, spaced).y, 2.5f * lineHeight);
}

TEST_F(TextLayoutTest, RunsOfDifferentSizesShareABaseline) {
    std::vector<TextRun> runs{{"큰", Color::white(), 48}, {"작은", Color::white(), 20}};
    TextLayout layout = layoutText(fonts, runs, kNoWidthLimit, {});
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& pieces = layout.lines[0].pieces;
    ASSERT_EQ(pieces.size(), 2u);
    // The larger run alone sets the height of the line.
    EXPECT_EQ(layout.size.y, measureText(fonts, plain("큰", 48)).y);
    // Tops count downwards, so the smaller text starts lower in order to stand on the same
    // baseline.
    EXPECT_GT(pieces[1].top, pieces[0].top);
    EXPECT_EQ(pieces[1].x, pieces[0].width);
}

TEST_F(TextLayoutTest, ScaleMultipliesFontSizes) {
    TextStyle doubled;
    doubled.scale = 2;
    EXPECT_EQ(measureText(fonts, plain("망치", 16), kNoWidthLimit, doubled), measureText(fonts, plain("망치", 32)));
}

TEST_F(TextLayoutTest, CharactersTheFaceLacksComeFromTheFallback) {
    // One run, yet two pieces: the bold face has the first character but not the second, and a
    // piece holds a single font.
    std::vector<TextRun> runs{{"가€", Color::white(), 32, true}};
    TextLayout layout = layoutText(fonts, runs, kNoWidthLimit, {});
    ASSERT_EQ(layout.lines[0].pieces.size(), 2u);
    EXPECT_EQ(layout.lines[0].pieces[0].font.face, FontFace::Bold);
    EXPECT_EQ(layout.lines[0].pieces[1].font.face, FontFace::Fallback);
}

TEST(FontLibraryTest, MissingFontFilesAreReportedOnceAndNeverCrash) {
    std::vector<std::string> reports;
    // The message is copied into a string because the view need not outlive the call. The list is
    // declared before both libraries, so the reference held here stays good as long as they live.
    auto collect = [&](std::string_view message) { reports.emplace_back(message); };
    FontFiles broken{"/nonexistent/regular.ttf", "/nonexistent/bold.ttf", "/nonexistent/fallback.ttf"};
    FontLibrary none(broken, collect);
    EXPECT_EQ(measureText(none, plain("망치")).x, 0);
    // A second size asks for the same files again and must add no report. The bold file goes
    // unreported because no run here is bold.
    EXPECT_EQ(measureText(none, plain("망치", 20)).x, 0);
    EXPECT_EQ(reports.size(), 2u);  // the regular face and the fallback, once each

    reports.clear();
    FontFiles defaults;
    // Just the regular face is missing now, so the text takes its width from the fallback, and one
    // report is left to expect.
    FontLibrary fallbackOnly({"/nonexistent/regular.ttf", defaults.bold, defaults.fallback}, collect);
    EXPECT_GT(measureText(fallbackOnly, plain("망치")).x, 0);
    EXPECT_GT(measureText(fallbackOnly, plain("망치", 20)).x, 0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("/nonexistent/regular.ttf"), std::string::npos);
}

TEST_F(TextLayoutTest, BestFitShrinksALongNumberOntoOneLineInsideItsBox) {
    const auto number = plain("15,000,000,000,000,000 / 15,000,000,000,000,000");
    const Vec2 box{300, 50};
    TextStyle wrapped;
    EXPECT_GT(layoutText(fonts, number, box.x, wrapped).lines.size(), 1u);

    TextStyle best;
    best.shrinkToFit = true;
    const TextStyle fitted = fittedStyle(fonts, number, box, best);
    const TextLayout layout = layoutText(fonts, number, box.x, fitted);
    ASSERT_EQ(lineTexts(layout), std::vector<std::string>{"15,000,000,000,000,000 / 15,000,000,000,000,000"});
    EXPECT_LE(layout.size.x, box.x);
    // With a box 300 wide the line has to end up between 240 and 300.
    EXPECT_GT(layout.size.x, box.x * 0.8f);  // as large as fits, not just small
    // What fits already keeps its size; without the option nothing changes.
    EXPECT_EQ(fittedStyle(fonts, plain("1,234"), box, best).scale, 1);
    // Here shrinkToFit was left at its default, so the style comes back as it went in, although
    // the text does not fit on one line.
    EXPECT_FALSE(fittedStyle(fonts, number, box, wrapped).shrinkToFit);
    EXPECT_EQ(fittedStyle(fonts, number, box, wrapped).scale, 1);
}

// A text drawn larger than its box was made for: as large as the box allows, lines wrapping between
// words and never inside one.
TEST_F(TextLayoutTest, AGrownTextTakesTheLargestSizeItsBoxAllowsWithItsWordsWhole) {
    // Sizes at scale 1. The boxes below are multiples of them, so a factor can be read as the
    // scale at which the text would just fill the box.
    const Vec2 word = measureText(fonts, plain("1,000"));
    const Vec2 words = measureText(fonts, plain("망치와 모루"));
    const Vec2 first = measureText(fonts, plain("망치와"));
    struct Case {
        const char* what;
        std::string text;
        Vec2 box;
        float lowest, highest;  // the scale it may settle at
        size_t lines;
    };
    // The scale asked for is 1.5. A box of 1.6 times the word leaves it at 1.5 and does not raise
    // it. A box of 1.3 brings it down to at most 1.3, though the height would allow a broken word
    // on two lines. Two lines at 1.5 need 3.0 of the 3.2 heights given. At 0.8 not even scale 1
    // fits, so it stops at 1 and the word breaks.
    const std::vector<Case> cases{
        {"room for all of it", "1,000", {word.x * 1.6f, word.y * 1.6f}, 1.5f, 1.5f, 1},
        {"a word kept whole, smaller", "1,000", {word.x * 1.3f, word.y * 3}, 1.2f, 1.3f, 1},
        {"two words on two lines", "망치와 모루", {first.x * 1.6f, words.y * 3.2f}, 1.5f, 1.5f, 2},
        {"too narrow even at the normal size", "1,000", {word.x * 0.8f, word.y * 3}, 1, 1, 2},
    };
    for (const Case& c : cases) {
        TextStyle grown;
        grown.scale = 1.5f;
        // The floor for shrinking: the text may lose what it was grown by, but does not go below
        // this scale.
        grown.grownFrom = 1;
        const TextStyle fitted = fittedStyle(fonts, plain(c.text), c.box, grown);
        EXPECT_GE(fitted.scale, c.lowest) << c.what;
        EXPECT_LE(fitted.scale, c.highest) << c.what;
        EXPECT_EQ(layoutText(fonts, plain(c.text), c.box.x, fitted).lines.size(), c.lines) << c.what;
    }
}

// A label laid out again only when what its layout depends on changes, and let go once unused.
TEST_F(TextLayoutTest, CachedLayoutsFollowWhatTheyDependOn) {
    TextLayoutCache cache;
    TextStyle best;
    best.shrinkToFit = true;
    const auto number = plain("15,000,000,000,000,000 / 15,000,000,000,000,000");
    const Vec2 box{300, 50};
    // Kept as a reference so that a later call can be recognised by address as giving the same
    // entry.
    const TextLayoutCache::Fitted& first = cache.get(fonts, number, box, best);
    // One call to the cache has to give what fittedStyle followed by layoutText gives by hand.
    EXPECT_EQ(first.style, fittedStyle(fonts, number, box, best));
    EXPECT_EQ(lineTexts(first.layout), lineTexts(layoutText(fonts, number, box.x, first.style)));
    EXPECT_EQ(first.layout.size, layoutText(fonts, number, box.x, first.style).size);

    auto red = number;
    red[0].color = Color(1, 0, 0);
    EXPECT_EQ(&cache.get(fonts, red, box, best), &first);  // a colour is no part of the layout
    EXPECT_EQ(cache.size(), 1u);
    // Other text, size, box or style: each its own layout.
    cache.get(fonts, plain("15,000"), box, best);
    // The same characters as the first entry at another font size. With the first entry, these
    // four calls make the five counted below.
    cache.get(fonts, plain("15,000,000,000,000,000 / 15,000,000,000,000,000", 20), box, best);
    cache.get(fonts, number, {400, 50}, best);
    cache.get(fonts, number, box, TextStyle{});
    EXPECT_EQ(cache.size(), 5u);

    // Frames pass only through endFrame. The one text asked for in every round stays, while the
    // other four go unused for more than twice the frames kept and must be gone.
    for (uint64_t frame = 0; frame <= 2 * TextLayoutCache::kFramesKept; ++frame) {
        cache.get(fonts, plain("15,000"), box, best);
        cache.endFrame();
    }
    EXPECT_EQ(cache.size(), 1u);
}

}  // namespace
}  // namespace engine

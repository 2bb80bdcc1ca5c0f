/*
 * Checks how text with markup is split into runs that each carry colour, size, bold and italic.
 * Most tests parse a string and compare the whole list of runs, so text, order, look and the
 * merging of neighbours are checked together. Tags that are not well formed must come through as
 * ordinary text. The last test covers stripTags, which follows the same rules but returns only the
 * text.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A colour that none of the tags here name, so a run that kept the base look cannot be mistaken
// for a tagged one.
const Color kBase = Color::rgb(0x202020);
constexpr float kBaseSize = 20;

std::vector<TextRun> parse(std::string_view markup) { return parseRichText(markup, kBase, kBaseSize); }

// Builds an expected run, where every argument left out means the base look that parse passes in.
TextRun run(std::string text, Color color = kBase, float size = kBaseSize, bool bold = false, bool italic = false) {
    return {std::move(text), color, size, bold, italic};
}

TEST(RichText, NestedTagsBecomeRuns) {
    const auto yellow = Color::rgb(0xffff00);
    EXPECT_EQ(parse("<color=yellow><size=30>메달</size></color> <color=white><size=35>1,234</size></color>"
                    "<color=yellow><size=33>개를 획득합니다.</size></color>"),
              (std::vector<TextRun>{run("메달", yellow, 30), run(" "), run("1,234", Color::white(), 35),
                                    run("개를 획득합니다.", yellow, 33)}));

    const auto red = Color::rgb(0xff0000), blue = Color::rgb(0x0000ff);
    // After the inner tag closes, c is red again and not the base colour, so open colours have to
    // be remembered as a stack.
    EXPECT_EQ(parse("<color=red>a<color=blue>b</color>c</color>d"),
              (std::vector<TextRun>{run("a", red), run("b", blue), run("c", red), run("d")}));
    // Bold and italic add up while both are open, and closing the outer tag leaves nothing behind
    // for d.
    EXPECT_EQ(parse("a<b>b<i>c</i></b><i>d</i>"),
              (std::vector<TextRun>{run("a"), run("b", kBase, kBaseSize, true),
                                    run("c", kBase, kBaseSize, true, true), run("d", kBase, kBaseSize, false, true)}));
    // Each closing tag ends its own kind, even when the tags cross.
    EXPECT_EQ(parse("<b><color=red>x</b>y</color>z"),
              (std::vector<TextRun>{run("x", red, kBaseSize, true), run("y", red), run("z")}));
}

// Hex digits may be in either case, and an eight-digit value carries alpha in its last two: 80 is
// 128, which gives 128 / 255.
TEST(RichText, ColorValues) {
    struct Case {
        const char* value;
        Color expected;
    };
    for (const Case& c : std::vector<Case>{
             {"red", Color::rgb(0xff0000)},
             {"green", Color::rgb(0x008000)},
             {"grey", Color::rgb(0x808080)},
             {"gray", Color::rgb(0x808080)},
             {"orange", Color::rgb(0xffa500)},
             {"#12aBef", Color::rgb(0x12abef)},
             {"#ff000080", Color::rgb(0xff0000, 128 / 255.0f)},
         }) {
        const auto runs = parse(std::string("<color=") + c.value + ">x</color>");
        // An assertion that stops the test, because runs[0] must not be read when the list is
        // empty.
        ASSERT_EQ(runs.size(), 1u) << c.value;
        EXPECT_EQ(runs[0].color, c.expected) << c.value;
    }
}

// Each string must come back whole as a single run in the base look. The cases cover bad values,
// spaces around the equals sign, a capital tag name, tags without a partner and angle brackets
// used as plain text.
TEST(RichText, MalformedTagsStayLiteral) {
    for (const char* markup : {
             "<color=>x</color>",
             "<color=notacolor>x</color>",
             "<color=#12345>x</color>",
             "<color=#gg0000>x</color>",
             "<color=red",
             "a <color=red x</color>",
             "<size=abc>x</size>",
             "<size=-3>x</size>",
             "<size=0>x</size>",
             "<size = 13>x</size>",
             "</size>x",
             "<B>x</B>",
             "<color=red>unclosed",
             "<>",
             "< 무한 단계 >",
         }) {
        const auto runs = parse(markup);
        ASSERT_EQ(runs.size(), 1u) << markup;
        EXPECT_EQ(runs[0], run(markup)) << markup;
    }
}

TEST(RichText, LiteralTextNextToRealTags) {
    // The brackets inside the size tag are plain text, and each \r\n becomes a single \n in the
    // runs.
    EXPECT_EQ(parse("<size=19>< 무한 단계 ></size>\r\n인피니티 큐브\r\n<color=red><size=13>(누적)</size></color>"),
              (std::vector<TextRun>{run("< 무한 단계 >", kBase, 19), run("\n인피니티 큐브\n"),
                                    run("(누적)", Color::rgb(0xff0000), 13)}));
    // A stray closing tag stays, the well-formed pair after it applies.
    EXPECT_EQ(parse("</b><b>x</b>"), (std::vector<TextRun>{run("</b>"), run("x", kBase, kBaseSize, true)}));
    // The first bracket starts no tag and stays as text, but it must not swallow the real tag
    // right after it.
    EXPECT_EQ(parse("<<b>x</b>"), (std::vector<TextRun>{run("<"), run("x", kBase, kBaseSize, true)}));
}

TEST(RichText, EmptyAndBaseLook) {
    EXPECT_TRUE(parse("").empty());
    // Tags with nothing between them produce no empty runs.
    EXPECT_TRUE(parse("<b></b><color=red></color>").empty());
    // The base look is already bold, so the tag changes nothing and both letters join into one
    // run.
    EXPECT_EQ(parseRichText("a<b>b</b>", kBase, kBaseSize, true), (std::vector<TextRun>{run("ab", kBase, kBaseSize, true)}));
}

TEST(RichText, StripTags) {
    EXPECT_EQ(stripTags("Defense Power : 1,234<color=red> (Buff)</color>"), "Defense Power : 1,234 (Buff)");
    EXPECT_EQ(stripTags("현재 확률 1.5%\r\n<color=yellow>레벨 업 시 +0.5% 증가</color>"), "현재 확률 1.5%\n레벨 업 시 +0.5% 증가");
    // Text that parsing would keep as literal is kept here too, so only real tags disappear.
    EXPECT_EQ(stripTags("a < b <size=abc>"), "a < b <size=abc>");
}

}  // namespace
}  // namespace engine

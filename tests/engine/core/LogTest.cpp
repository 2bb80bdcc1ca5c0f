/*
 * Checks that a switched-off log drops info and tagged lines without building their text, while
 * warnings still get through.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Recorded {
    engine::Log log;
    std::vector<std::string> lines;
    Recorded() {
        // The sink captures this, so a Recorded must stay where it was constructed; a copy's log
        // would still write to the first one's lines.
        log.setSink([this](std::string_view line) { lines.emplace_back(line); });
    }
};

TEST(LogTest, ALineGivenAsAFunctionIsBuiltOnlyWhenTheLogIsOn) {
    Recorded r;
    int built = 0;
    auto line = [&] {
        ++built;
        return "count : " + std::to_string(built);
    };
    r.log.setEnabled(false);
    r.log.info(line);
    r.log.tagged("1004", line);
    EXPECT_EQ(built, 0);
    EXPECT_TRUE(r.lines.empty());

    r.log.setEnabled(true);
    r.log.info(line);
    r.log.tagged("1004", line);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"count : 1", "1004 count : 2"}));
}

TEST(LogTest, WarningsAreWrittenWithTheLogOff) {
    Recorded r;
    r.log.setEnabled(false);
    r.log.warning("no sound named \"x\"");
    EXPECT_EQ(r.lines, (std::vector<std::string>{"warning: no sound named \"x\""}));
}

}  // namespace

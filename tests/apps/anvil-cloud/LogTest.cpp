/*
 * Checks that the standard error log keeps each call on one line by escaping control characters
 * and backslashes, using a pipe to catch the output.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "apps/anvil-cloud/Log.h"

namespace {

// What standard error receives from `write`, through a pipe put in its place meanwhile.
std::string standardErrorOf(const std::function<void()>& write) {
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(pipeEnds[1], STDERR_FILENO);
    write();
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(pipeEnds[1]);
    // Read only after both write ends are closed, or read() would never see the end. Nothing
    // drains the pipe while `write` runs, so its output must fit the pipe's buffer.
    std::string text;
    char chunk[4096];
    for (ssize_t got; (got = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;) text.append(chunk, got);
    ::close(pipeEnds[0]);
    return text;
}

TEST(StandardErrorLog, WritesEveryCallAsOneLine) {
    const cloud::Log log = cloud::standardErrorLog();
    const std::string written = standardErrorOf([&] {
        log("database: PostgreSQL: server closed the connection unexpectedly\n\tThis probably means\r\x1b[2J");
        log("path C:\\x");
    });
    EXPECT_EQ(written,
              "database: PostgreSQL: server closed the connection unexpectedly\\n\\tThis probably means\\x0d\\x1b[2J\n"
              "path C:\\\\x\n");
}

}  // namespace

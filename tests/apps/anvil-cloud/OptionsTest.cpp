/*
 * Checks how command-line arguments and environment variables turn into the cloud server's
 * options: the defaults, which source wins, the wording of errors and the help text. Each test
 * hands parseOptions an argument list and lookUp, which answers from a map in this file instead of
 * the process environment. The fixture refills that map before each test, so a test can add
 * variables without touching the next one.
 */
#include <gtest/gtest.h>

#include <map>

#include "apps/anvil-cloud/Options.h"

using cloud::OptionError;
using cloud::parseOptions;

namespace {

std::map<std::string, std::string> environment;

// Answers null for a variable that is not set, as getenv does, which keeps unset apart from empty.
// The pointer leads into the map's own string, so it holds only until that entry is changed or
// removed.
const char* lookUp(const char* name) {
    const auto it = environment.find(name);
    return it == environment.end() ? nullptr : it->second.c_str();
}

class OptionsTest : public ::testing::Test {
protected:
    // Assigning the whole map drops what an earlier test in the same process added. HOME stays
    // because the default database path is built from it.
    void SetUp() override { environment = {{"HOME", "/home/player"}}; }
};

TEST_F(OptionsTest, DefaultsListenOnLoopbackWithSqliteUnderTheDataFolder) {
    cloud::Options options = parseOptions({}, lookUp);
    EXPECT_EQ(options.http.host, "127.0.0.1");
    EXPECT_EQ(options.http.port, 8787);
    EXPECT_EQ(options.database, "sqlite:/home/player/.local/share/anvil-cloud/records.db");
    // The option counts days but the field holds seconds: 365 days are 31,536,000.
    EXPECT_EQ(options.service.retentionSeconds, 365 * 86400);
    EXPECT_EQ(options.service.packages, std::vector<std::string>{"com.hammeranvil.game"});

    // HOME is still set here, so this also shows that XDG_DATA_HOME wins and replaces the whole
    // "/home/player/.local/share" part.
    environment["XDG_DATA_HOME"] = "/srv/data";
    EXPECT_EQ(parseOptions({}, lookUp).database, "sqlite:/srv/data/anvil-cloud/records.db");
}

TEST_F(OptionsTest, TheEnvironmentSetsWhatTheCommandLineDoesNot) {
    // The brackets keep the colons of an IPv6 address apart from the one before the port; the
    // parsed host comes without them.
    environment["ANVIL_CLOUD_LISTEN"] = "[::1]:9000";
    environment["ANVIL_CLOUD_DATABASE"] = "postgresql://anvil@db/anvil";
    // Also given as 7 on the command line below, which must win over this 5.
    environment["ANVIL_CLOUD_FAILED_LOAD_LIMIT"] = "5";
    environment["ANVIL_CLOUD_SAVE_LIMIT"] = "0";
    // Mixes the two spellings, "--name value" and "--name=value".
    const cloud::Options options = parseOptions(
        {"--failed-load-limit", "7", "--packages=a.b,c.d", "--max-connections-per-address", "0", "--header-timeout=3"},
        lookUp);
    EXPECT_EQ(options.http.host, "::1");
    EXPECT_EQ(options.http.port, 9000);
    EXPECT_EQ(options.database, "postgresql://anvil@db/anvil");
    EXPECT_EQ(options.service.failedLoadsPerMinute, 7u);
    EXPECT_EQ(options.service.packages, (std::vector<std::string>{"a.b", "c.d"}));
    EXPECT_EQ(options.http.maxConnectionsPerAddress, 0u);
    EXPECT_EQ(options.service.savesPerMinute, 0u);
    EXPECT_EQ(options.http.headerTimeoutSeconds, 3u);
}

TEST_F(OptionsTest, AllowedOriginsAddUpOnTheCommandLineAndReplaceTheEnvironments) {
    EXPECT_TRUE(parseOptions({}, lookUp).service.allowedOrigins.empty()) << "no page of another origin by default";
    environment["ANVIL_CLOUD_ALLOW_ORIGIN"] = "https://play.example.org,http://127.0.0.1:8080";
    EXPECT_EQ(parseOptions({}, lookUp).service.allowedOrigins,
              (std::vector<std::string>{"https://play.example.org", "http://127.0.0.1:8080"}));
    // Two origins come out, not four: the first --allow-origin discards the environment's list,
    // and the second adds to the first even with another option between them.
    EXPECT_EQ(parseOptions({"--allow-origin", "http://[::1]:8080", "--listen", "127.0.0.1:1",
                            "--allow-origin=https://games.example.org"},
                           lookUp)
                  .service.allowedOrigins,
              (std::vector<std::string>{"http://[::1]:8080", "https://games.example.org"}));
}

TEST_F(OptionsTest, BadOptionsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // Most messages are only the start or a part of the full text, as they are searched for within
    // it. The case ending in "null" puts a good origin first, so a later bad one must still be
    // caught.
    const Case cases[] = {
        {{"--listen", "localhost:8787"}, "--listen: expected a numeric HOST:PORT"},
        {{"--listen", "127.0.0.1:99999"}, "--listen: expected a port from 0 to 65535, got '99999'"},
        {{"--listen", "127.0.0.1"}, "--listen: expected a numeric HOST:PORT"},
        {{"--database", "mysql://x"}, "--database: expected sqlite:PATH or postgresql://"},
        {{"--database", "sqlite:"}, "--database: expected sqlite:PATH"},
        {{"--retention-days", "0"}, "--retention-days: expected days from 1 to 36500, got '0'"},
        {{"--threads", "four"}, "--threads: expected a count from 1 to 256, got 'four'"},
        {{"--trusted-proxy", "proxy.local"}, "--trusted-proxy: expected numeric addresses, got 'proxy.local'"},
        {{"--packages", ","}, "--packages: expected at least one package name"},
        {{"--idle-timeout"}, "--idle-timeout needs a value (SECONDS)"},
        {{"--allow-origin", "*"}, "--allow-origin: expected an origin such as https://play.example.org"},
        {{"--allow-origin", "https://play.example.org/"}, "--allow-origin: expected an origin"},
        {{"--allow-origin", "https://Play.example.org"}, "--allow-origin: expected an origin"},
        {{"--allow-origin", "https://play.example.org:0443"}, "--allow-origin: expected an origin"},
        {{"--allow-origin", "file://"}, "--allow-origin: expected an origin"},
        {{"--allow-origin", "http://a.org", "--allow-origin", "null"}, "got 'null'"},
        {{"--verbose"}, "unknown option --verbose"},
        {{"serve"}, "unexpected argument 'serve'"},
    };
    for (const Case& c : cases) {
        try {
            parseOptions(c.arguments, lookUp);
            // Does not end the test, so the remaining cases still run.
            ADD_FAILURE() << c.arguments[0] << " was taken";
        } catch (const OptionError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // The same bounds apply as for --threads, but the message must name the variable, since that
    // is where the bad value came from.
    environment["ANVIL_CLOUD_THREADS"] = "0";
    EXPECT_THROW(
        {
            try {
                parseOptions({}, lookUp);
            } catch (const OptionError& error) {
                EXPECT_STREQ(error.what(), "ANVIL_CLOUD_THREADS: expected a count from 1 to 256, got '0'");
                // EXPECT_THROW has to see the exception leave the block; swallowed here, it would
                // count as nothing thrown.
                throw;
            }
        },
        OptionError);
}

TEST_F(OptionsTest, HelpNamesEveryOptionAndItsVariable) {
    EXPECT_TRUE(parseOptions({"--help"}, lookUp).help);
    const std::string help = cloud::usage();
    for (const char* line : {"--listen HOST:PORT", "ANVIL_CLOUD_LISTEN", "--database URL", "ANVIL_CLOUD_DATABASE",
                             "--max-connections-per-address N", "ANVIL_CLOUD_MAX_CONNECTIONS_PER_ADDRESS",
                             "--allow-origin ORIGIN", "ANVIL_CLOUD_ALLOW_ORIGIN", "--help"})
        EXPECT_NE(help.find(line), std::string::npos) << line;
}

}  // namespace

/*
 * Turns the environment and the command line into one Options value, or throws OptionError. A
 * single table drives it: each entry pairs an option's name and help with a setter that checks the
 * text and stores it, so parsing, variable names and the usage text stay in step. parseOptions()
 * fills in the default database, applies the environment, then the arguments, each overwriting
 * what came before; repeatable options are collected and applied last. Setters throw without
 * knowing where a value came from, and apply() puts the name of the option or variable in front.
 */
#include "apps/anvil-cloud/Options.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <sstream>

namespace cloud {

namespace {

struct Option {
    const char* name;  // without the leading "--"
    const char* value;
    const char* help;
    std::function<void(Options&, const std::string&)> set;
    // Given more than once, the values add up (as one comma-separated list) instead of the last
    // one standing.
    bool repeatable = false;
};

// The whole text has to be digits, so "10s", "-1" and an empty text are refused. The last
// parameter only words the message, as in "expected days from 1 to 36500".
unsigned number(const std::string& text, unsigned lowest, unsigned highest, const char* what) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || std::from_chars(text.data(), end, value).ptr != end || value < lowest || value > highest)
        throw OptionError("expected " + std::string(what) + " from " + std::to_string(lowest) + " to " +
                          std::to_string(highest) + ", got '" + text + "'");
    return value;
}

// Empty items are dropped: "a,,b" gives a and b, and an empty text gives an empty list. Spaces
// stay part of their item.
std::vector<std::string> list(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream stream(text);
    for (std::string item; std::getline(stream, item, ',');)
        if (!item.empty()) items.push_back(item);
    return items;
}

void setListen(Options& o, const std::string& text) {
    // The last colon splits off the port, since an IPv6 address has colons of its own: [::1]:8787
    // gives [::1] and 8787, and the brackets then go because inet_pton does not take them. Without
    // a colon the host stays empty and is refused below, so colon + 1 is not reached with npos.
    const std::size_t colon = text.rfind(':');
    std::string host = colon == std::string::npos ? "" : text.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    unsigned char buffer[sizeof(in6_addr)];
    if (host.empty() ||
        (inet_pton(AF_INET, host.c_str(), buffer) != 1 && inet_pton(AF_INET6, host.c_str(), buffer) != 1))
        throw OptionError("expected a numeric HOST:PORT such as 127.0.0.1:8787 or [::1]:8787, got '" + text + "'");
    o.http.host = host;
    o.http.port = static_cast<std::uint16_t>(number(text.substr(colon + 1), 0, 65535, "a port"));
}

void setDatabase(Options& o, const std::string& text) {
    // 7 is the length of "sqlite:", so the prefix without a path is refused. The text is stored
    // with its prefix.
    if (!(text.starts_with("sqlite:") && text.size() > 7) && !text.starts_with("postgresql://") &&
        !text.starts_with("postgres://"))
        throw OptionError("expected sqlite:PATH or postgresql://…, got '" + text + "'");
    o.database = text;
}

void setPackages(Options& o, const std::string& text) {
    // An empty list is an error here, unlike in setProxies() and setOrigins(), which accept one.
    o.service.packages = list(text);
    if (o.service.packages.empty()) throw OptionError("expected at least one package name");
}

void setProxies(Options& o, const std::string& text) {
    o.http.trustedProxies = list(text);
    unsigned char buffer[sizeof(in6_addr)];
    // Host names are refused. The list is already stored when an entry fails, which does no harm
    // in parseOptions(): the exception leaves it without returning the options.
    for (const std::string& proxy : o.http.trustedProxies)
        if (inet_pton(AF_INET, proxy.c_str(), buffer) != 1 && inet_pton(AF_INET6, proxy.c_str(), buffer) != 1)
            throw OptionError("expected numeric addresses, got '" + proxy + "'");
}

// An origin as a browser sends it in its Origin header: scheme, host in lower case and a port
// only where it is not the scheme's own; compared as text, so anything else would never match.
bool isOrigin(std::string_view text) {
    const std::size_t scheme = text.find("://");
    if (scheme == std::string_view::npos || (text.substr(0, scheme) != "http" && text.substr(0, scheme) != "https"))
        return false;
    std::string_view host = text.substr(scheme + 3);
    // A colon inside brackets belongs to an IPv6 address: the host [::1] ends in a bracket and has
    // no port, while [::1]:8443 has port 8443.
    if (const std::size_t colon = host.rfind(':'); colon != std::string_view::npos && host.back() != ']') {
        const std::string_view port = host.substr(colon + 1);
        unsigned value = 0;
        // A port that is empty or starts with a zero is refused. The rest of the text has to be
        // digits, so a path after the port fails here; a path without a port fails below, where a
        // slash is not among the allowed characters.
        if (std::from_chars(port.data(), port.data() + port.size(), value).ptr != port.data() + port.size() ||
            port.empty() || port.front() == '0' || value > 65535)
            return false;
        host = host.substr(0, colon);
    }
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '.' ||
               c == '-' || c == '[' || c == ']' || c == ':';
    });
}

void setOrigins(Options& o, const std::string& text) {
    o.service.allowedOrigins = list(text);
    for (const std::string& origin : o.service.allowedOrigins)
        if (!isOrigin(origin))
            throw OptionError(
                "expected an origin such as https://play.example.org (scheme and host in lower case, "
                "no path), got '" +
                origin + "'");
}

// Built on the first call and kept until the process ends, so the pointers find() returns stay
// valid and parseOptions() can tell options apart by address. The order here is also the order in
// usage() and the one in which the environment is applied.
const std::vector<Option>& table() {
    static const std::vector<Option> options{
        {"listen", "HOST:PORT", "address to listen on (default 127.0.0.1:8787)", setListen},
        {"database", "URL",
         "sqlite:PATH or a PostgreSQL connection string postgresql://USER@HOST/DB\n"
         "(default sqlite:$XDG_DATA_HOME/anvil-cloud/records.db)",
         setDatabase},
        {"packages", "LIST", "comma-separated application ids that may save (default com.hammeranvil.game)",
         setPackages},
        {"retention-days", "DAYS", "days a record is kept after its save (default 365)",
         [](Options& o, const std::string& v) {
             // Widened before multiplying: 36500 days are 3,153,600,000 seconds, more than a
             // signed 32-bit integer holds.
             o.service.retentionSeconds = std::int64_t{number(v, 1, 36500, "days")} * 86400;
         }},
        {"failed-load-limit", "N",
         "loads of unknown keys a client address (IPv6: its /64) may make per minute before 429;\n"
         "0 = no limit (default 10)",
         [](Options& o, const std::string& v) { o.service.failedLoadsPerMinute = number(v, 0, 100000, "a count"); }},
        {"save-limit", "N",
         "saves a client address (IPv6: its /64) may make per minute before 429; 0 = no limit (default 60)",
         [](Options& o, const std::string& v) { o.service.savesPerMinute = number(v, 0, 1000000, "a count"); }},
        {"max-connections", "N", "connections open at once (default 10000)",
         [](Options& o, const std::string& v) { o.http.maxConnections = number(v, 1, 1000000, "a count"); }},
        {"max-connections-per-address", "N",
         "connections one client address may hold; 0 = no cap, for use behind a proxy (default 16)",
         [](Options& o, const std::string& v) { o.http.maxConnectionsPerAddress = number(v, 0, 1000000, "a count"); }},
        {"idle-timeout", "SECONDS", "close a connection that sends nothing for this long (default 10)",
         [](Options& o, const std::string& v) { o.http.idleTimeoutSeconds = number(v, 1, 3600, "seconds"); }},
        {"header-timeout", "SECONDS",
         "close a connection whose request headers are not in within this time of its opening\n"
         "or of the answer before (default 10)",
         [](Options& o, const std::string& v) { o.http.headerTimeoutSeconds = number(v, 1, 3600, "seconds"); }},
        {"read-timeout", "SECONDS", "close a connection whose request body takes longer (default 10)",
         [](Options& o, const std::string& v) { o.http.readTimeoutSeconds = number(v, 1, 3600, "seconds"); }},
        {"threads", "N", "threads waiting on connections (default 4)",
         [](Options& o, const std::string& v) { o.http.threads = number(v, 1, 256, "a count"); }},
        {"workers", "N", "requests worked on at once, and so database connections (default 32)",
         [](Options& o, const std::string& v) { o.http.workers = number(v, 1, 1024, "a count"); }},
        {"trusted-proxy", "LIST",
         "comma-separated proxy addresses whose X-Real-IP header names the client (default none)", setProxies},
        {"allow-origin", "ORIGIN",
         "a web page's origin (https://HOST[:PORT]) whose browsers may save and load from it;\n"
         "may be given more than once, or as a comma-separated list (default none)",
         setOrigins, true},
    };
    return options;
}

std::string environmentName(const char* option) {
    std::string name = "ANVIL_CLOUD_";
    // Shells do not allow a dash in a variable name, so save-limit becomes ANVIL_CLOUD_SAVE_LIMIT.
    for (const char* c = option; *c; ++c) name += *c == '-' ? '_' : static_cast<char>(std::toupper(*c));
    return name;
}

const Option* find(std::string_view name) {
    for (const Option& option : table())
        if (name == option.name) return &option;
    return nullptr;
}

void apply(const Option& option, Options& options, const std::string& value, const std::string& source) {
    try {
        option.set(options, value);
    } catch (const OptionError& error) {
        // The full message then reads, for example, "--workers: expected a count from 1 to 1024,
        // got '0'".
        throw OptionError(source + ": " + error.what());
    }
}

// A variable set to an empty text counts as unset. With only HOME set, to /srv/game, the result is
// sqlite:/srv/game/.local/share/anvil-cloud/records.db; with neither set, the path is relative to
// the working directory.
std::string defaultDatabase(const char* (*environment)(const char*)) {
    std::string base;
    if (const char* data = environment("XDG_DATA_HOME"); data && *data)
        base = data;
    else if (const char* home = environment("HOME"); home && *home)
        base = std::string(home) + "/.local/share";
    else
        base = ".";
    return "sqlite:" + base + "/anvil-cloud/records.db";
}

}  // namespace

Options parseOptions(const std::vector<std::string>& arguments, const char* (*environment)(const char*)) {
    Options options;
    options.database = defaultDatabase(environment);
    // The environment goes first so that the arguments overwrite it. A variable set to an empty
    // text is still applied, and a bad one throws even when an argument would have replaced it.
    for (const Option& option : table())
        if (const char* value = environment(environmentName(option.name).c_str()))
            apply(option, options, value, environmentName(option.name));

    // Setters replace the whole list, so applying each value at once would keep only the last.
    // Gathering them for one call at the end keeps them all, and still lets the command line
    // replace the environment's list instead of adding to it.
    std::vector<std::pair<const Option*, std::string>> repeated;  // each repeatable option's values so far
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Parsing goes on after these flags, so a bad argument further on still throws.
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            continue;
        }
        if (argument == "--version") {
            options.version = true;
            continue;
        }
        if (!argument.starts_with("--")) throw OptionError("unexpected argument '" + argument + "'");
        const std::size_t equals = argument.find('=');
        // The name lies between the dashes and the first equals sign: in --save-limit=5 that sign
        // is at 12, which leaves 10 characters.
        const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const Option* option = find(name);
        if (option == nullptr) throw OptionError("unknown option --" + name);
        std::string value;
        // Only the first equals sign splits, so a value may hold more of them, as a connection
        // string can. Without one the next argument is the value, even if it starts with dashes,
        // and ++i keeps the loop from reading it again.
        if (equals != std::string::npos)
            value = argument.substr(equals + 1);
        else if (i + 1 < arguments.size())
            value = arguments[++i];
        else
            throw OptionError("--" + name + " needs a value (" + option->value + ")");
        if (option->repeatable) {
            auto it = std::find_if(repeated.begin(), repeated.end(), [&](const auto& r) { return r.first == option; });
            if (it == repeated.end())
                repeated.emplace_back(option, value);
            else
                it->second += "," + value;
            continue;
        }
        apply(*option, options, value, "--" + name);
    }
    for (const auto& [option, values] : repeated) apply(*option, options, values, "--" + std::string(option->name));
    return options;
}

std::string usage() {
    std::string text =
        "Usage: anvil-cloud [OPTION...]\n"
        "The cloud-save service of Hammer & Anvil: POST /Save stores a game's record under a new key,\n"
        "POST /Load returns it, GET /healthz answers 200 while saves can be written, GET /metrics\n"
        "gives counts in the Prometheus text format.\n\n";
    for (const Option& option : table()) {
        std::string left = "  --" + std::string(option.name) + " " + option.value;
        text += left + "\n";
        // A help text may hold line breaks, and each of its lines needs the same indent.
        std::stringstream help(option.help);
        for (std::string line; std::getline(help, line);) text += "        " + line + "\n";
        text += "        environment: " + environmentName(option.name) + "\n";
    }
    text +=
        "  --help\n        this text\n  --version\n        the service's version\n\n"
        "SIGTERM or SIGINT stops the service after the requests in flight.\n";
    return text;
}

}  // namespace cloud

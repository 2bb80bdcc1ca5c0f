#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "apps/anvil-cloud/CloudService.h"
#include "apps/anvil-cloud/HttpServer.h"

namespace cloud {

struct Options {
    std::string database;  // "sqlite:PATH" or a postgresql:// connection string
    ServiceSettings service;
    HttpSettings http;
    bool help = false;
    bool version = false;
};

// A bad option or environment variable; the message names it and says what it takes.
struct OptionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Each option may also come from the environment variable ANVIL_CLOUD_<NAME> (upper case, '-'
// as '_'); the command line wins. `environment` reads a variable (nullptr when unset).
Options parseOptions(const std::vector<std::string>& arguments, const char* (*environment)(const char*));

std::string usage();

}  // namespace cloud

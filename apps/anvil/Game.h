#pragma once

#include <filesystem>
#include <memory>

#include "apps/anvil/Options.h"
#include "engine/core/Runtime.h"

namespace anvil {

// What window and headless mode share: the runtime with its store, scenes and services.
class Game {
public:
    explicit Game(const Options& options);

    engine::Runtime& runtime() { return runtime_; }
    const std::filesystem::path& assets() const { return assets_; }
    // Loads the first scene: the intro, or the one asked for.
    void start();

private:
    Options options_;
    std::filesystem::path assets_;
    engine::Runtime runtime_;
};

std::filesystem::path defaultStorePath();

}  // namespace anvil

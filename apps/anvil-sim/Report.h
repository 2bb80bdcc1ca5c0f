#pragma once

#include <filesystem>
#include <vector>

#include "apps/anvil-sim/Simulation.h"

namespace anvilsim {

// The q-quantile (0…1) of the values, nearest rank; an unreached milestone counts as infinite.
double quantile(std::vector<double> values, double q);

// Writes into dir: progress.csv (each session's end), milestones.csv (the day of each sword and
// stage), swords.svg, stages.svg and index.html with both plots and a table. days bounds the plots.
void writeReport(const std::filesystem::path& dir, const std::vector<Run>& runs, int days);

}  // namespace anvilsim

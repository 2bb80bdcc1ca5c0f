/*
 * A callback gets the bare message; only standard error adds a prefix and newline.
 */
#include "engine/render/Report.h"

#include <iostream>

namespace engine {

void reportProblem(const ReportProblem& report, std::string_view message) {
    if (report)
        report(message);
    else
        std::cerr << "render: " << message << '\n';
}

}  // namespace engine

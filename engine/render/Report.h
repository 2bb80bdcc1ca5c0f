#pragma once

#include <functional>
#include <stdexcept>
#include <string_view>

namespace engine {

// Where the render code tells about broken game files (a missing picture, a font that will not
// open). It never throws for those: the game goes on with a placeholder.
using ReportProblem = std::function<void(std::string_view message)>;

// Sends the message to the callback, or to standard error when there is none.
void reportProblem(const ReportProblem& report, std::string_view message);

// What the render calls that cannot go on throw: no renderer could be made, a screenshot could
// not be written. The message names the cause as SDL gives it.
class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine

/*
 * Sends each line with its newline to standard error through write(), continuing after a partial
 * write and dropping the rest on an error.
 */
#include "apps/anvil-cloud/Log.h"

#include <unistd.h>

#include <string>

namespace cloud {

Log standardErrorLog() {
    return [](std::string_view line) {
        std::string text(line);
        text += '\n';
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t wrote = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
            if (wrote <= 0) return;
            done += static_cast<std::size_t>(wrote);
        }
    };
}

}  // namespace cloud

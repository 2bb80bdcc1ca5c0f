/*
 * Writes each log line escaped and whole to standard error, and thins out a failure that keeps
 * coming: the first goes out at once, repeats within the window are only counted, and the count
 * goes out before the next line.
 */
#include "apps/anvil-cloud/Log.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace cloud {

Log standardErrorLog() {
    return [](std::string_view line) {
        std::string text;
        text.reserve(line.size() + 1);
        for (const char c : line) {
            // Where char is signed, a byte of a UTF-8 sequence would be negative and pass for a
            // control character.
            const auto byte = static_cast<unsigned char>(c);
            if (c == '\\') {
                text += "\\\\";
            } else if (c == '\n') {
                text += "\\n";
            } else if (c == '\t') {
                text += "\\t";
            } else if (byte < 0x20 || byte == 0x7f) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
                text += escaped;
            } else {
                text += c;
            }
        }
        text += '\n';
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t wrote = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
            if (wrote <= 0) return;
            done += static_cast<std::size_t>(wrote);
        }
    };
}

// The caller holds mutex_.
void RepeatedFailureLog::writeRepeats() {
    if (repeats_ > 0)
        log_(prefix_ + last_ + " (" + std::to_string(repeats_) + (repeats_ == 1 ? " more time)" : " more times)"));
    repeats_ = 0;
}

void RepeatedFailureLog::failed(std::string_view message, double now) {
    std::lock_guard lock(mutex_);
    // Counted repeats do not move lastAt_: with a window of 60 and failures at 0, 10, 59 and 61,
    // the last writes "(2 more times)" and then its own line.
    if (failing_ && message == last_ && now - lastAt_ < window_) {
        ++repeats_;
        return;
    }
    writeRepeats();
    log_(prefix_ + std::string(message));
    last_ = message;
    lastAt_ = now;
    failing_ = true;
}

void RepeatedFailureLog::recovered() {
    // Read without the lock, so it is asked again once the mutex is held.
    if (!failing_.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(mutex_);
    if (!failing_) return;
    writeRepeats();
    log_(prefix_ + "working again");
    failing_ = false;
}

}  // namespace cloud

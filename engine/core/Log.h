#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The engine log: tagged diagnostic lines that carry no behaviour and can be switched off.
class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    Log();  // writes to standard error

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    void setSink(Sink sink) { sink_ = std::move(sink); }

    void info(std::string_view line) const;
    void tagged(std::string_view tag, std::string_view line) const;
    // Lines that cost something to build are given as a function that builds them, called only
    // when the log is on: `log.info([&] { return "count : " + std::to_string(count); })`.
    template <std::invocable MakeLine>
    void info(MakeLine&& makeLine) const {
        if (writes()) info(std::string_view(makeLine()));
    }
    template <std::invocable MakeLine>
    void tagged(std::string_view tag, MakeLine&& makeLine) const {
        if (writes()) tagged(tag, std::string_view(makeLine()));
    }
    // Problems with the game's files or platform are reported even with the log switched off.
    void warning(std::string_view line) const;

private:
    bool writes() const { return enabled_ && sink_ != nullptr; }

    bool enabled_ = true;
    Sink sink_;
};

}  // namespace engine

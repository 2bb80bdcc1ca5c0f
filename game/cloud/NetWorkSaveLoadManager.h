#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/routine/Routine.h"

namespace game::Util {

// The cloud-save client: one form POST per request, awaited by the routine that sends it. It keeps
// no state of its own beyond the endpoint setting, shared by every scene of a game.
class NetWorkSaveLoadManager : public engine::Service {
public:
    static constexpr std::string_view kDefaultHost = "http://127.0.0.1:8787";

    explicit NetWorkSaveLoadManager(engine::Runtime& runtime) : runtime_(runtime) {}

    // The base URL of the service (scheme and host, no trailing slash); "/Save" and "/Load" are
    // appended to it.
    std::string HOST{kDefaultHost};

    // How a request failed: status 0 when no answer came (no connection, a timeout, an answer
    // too large), else the service's HTTP error status with the wait it asked for, in seconds (0
    // when it named none).
    struct Failed {
        long status = 0;
        std::int64_t retryAfterSeconds = 0;
    };
    using Success = std::function<void(std::string body)>;
    using Failure = std::function<void(Failed)>;

    // Uploads a snapshot record; success gets the key it is stored under.
    engine::Routine Save(std::string data, Success success, Failure failure);
    // Fetches the record stored under a key; success gets its JSON text.
    engine::Routine Load(std::string key, Success success, Failure failure);

private:
    engine::Routine post(std::string path, engine::FormFields form, Success success, Failure failure);

    engine::Runtime& runtime_;
};

}  // namespace game::Util

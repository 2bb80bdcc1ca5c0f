// anvil-cloud: the cloud-save service. See docs/CLOUD.md.
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "apps/anvil-cloud/CloudService.h"
#include "apps/anvil-cloud/HttpServer.h"
#include "apps/anvil-cloud/Options.h"

namespace {

constexpr auto kPurgeInterval = std::chrono::hours(1);
constexpr auto kDrainTime = std::chrono::seconds(10);

const char* environmentVariable(const char* name) { return std::getenv(name); }

double unixNow() { return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count(); }

// Shown at start; a PostgreSQL connection string may hold a password, so only its kind is.
std::string describe(const std::string& database) {
    // Called once openRecordStore() has accepted the string, so what is not "sqlite:" is a
    // PostgreSQL one.
    return database.starts_with("sqlite:") ? database : std::string("PostgreSQL");
}

// Raises the limit on open files to what the connections need (the soft limit is often 1024),
// as far as the hard limit allows; says so when that is not far enough.
void allowOpenFiles(const cloud::HttpSettings& http, const cloud::Log& log) {
    // 2000 connections and 8 workers need 2072. With a soft limit of 1024 and a hard one of 1500,
    // the soft limit is raised to 1500 and the warning follows.
    const rlim_t needed = rlim_t{http.maxConnections} + http.workers + 64;
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= needed) return;
    limit.rlim_cur = std::min(needed, limit.rlim_max);
    setrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur < needed)
        log("warning: open files are limited to " + std::to_string(limit.rlim_cur) + ", fewer than --max-connections " +
            std::to_string(http.maxConnections) + " needs (raise LimitNOFILE)");
}

// Removes expired records now and then every interval until stopped.
class Purger {
public:
    // The first purge runs at once, on the new thread. thread_ is declared last so that the mutex
    // and the flag exist before it starts; service and log are held by reference and must outlive
    // the purger.
    Purger(cloud::CloudService& service, const cloud::Log& log)
        : thread_([this, &service, &log] {
              std::unique_lock lock(mutex_);
              do {
                  // Released during the deletion, so the destructor can set stopping_ meanwhile;
                  // wait_for checks the flag before it sleeps, so that stop is not missed.
                  lock.unlock();
                  try {
                      if (const auto removed = service.removeExpired(); removed > 0)
                          log("removed " + std::to_string(removed) + " expired records");
                  } catch (const cloud::StoreError& error) {
                      // A database failure does not end the thread: the next interval tries again.
                      service.metrics().databaseError();
                      log(std::string("database: ") + error.what());
                  }
                  lock.lock();
              } while (!wake_.wait_for(lock, kPurgeInterval, [this] { return stopping_; }));
          }) {}
    // Cuts the hourly wait short, but lets a purge that is already running finish.
    ~Purger() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
    cloud::Options options;
    try {
        options = cloud::parseOptions({argv + 1, argv + argc}, environmentVariable);
    } catch (const cloud::OptionError& error) {
        std::fprintf(stderr, "anvil-cloud: %s\nTry 'anvil-cloud --help'.\n", error.what());
        // Exit status 2 means a wrong command line; a failure after that gives 1.
        return 2;
    }
    if (options.help) {
        std::fputs(cloud::usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("anvil-cloud " ANVIL_VERSION);
        return 0;
    }

    // Every thread started from here on leaves these signals to the wait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // New threads inherit the mask, so it must be set before the store starts its own. A signal
    // that comes during start-up stays pending until sigwait() takes it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const cloud::Log log = cloud::standardErrorLog();
    allowOpenFiles(options.http, log);
    try {
        // The objects below are destroyed in reverse order: the purger is joined first and the
        // store, which the service refers to, closes last. The store is opened for as many
        // connections as there are workers.
        const auto store = cloud::openRecordStore(options.database, options.http.workers);
        cloud::CloudService service(*store, options.service, unixNow, log);
        cloud::HttpServer server(service, options.http, log);
        Purger purger(service, log);
        log("anvil-cloud listening on " + options.http.host + ":" + std::to_string(server.port()) + ", database " +
            describe(options.database));

        int signal = 0;
        // The signals stay blocked afterwards, so a second one does not cut the shutdown short.
        sigwait(&stopSignals, &signal);
        log("stopping: finishing the requests in flight");
        server.shutdown(kDrainTime);
        log("stopped");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "anvil-cloud: %s\n", error.what());
        return 1;
    }
    return 0;
}

/*
 * Turns the command line into a list of policies and a number of days, seeds and threads, then
 * goes one of two ways. With --script it plays one run and writes each session as a script file;
 * otherwise it plays each policy under each seed on several threads and writes one report. In the
 * second way a single run index carries everything: policy and seed are both derived from it, and
 * a thread puts its result into the slot of that index. Bad arguments end with status 2, a failed
 * run or output with 1.
 */
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <numeric>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "apps/anvil-sim/Report.h"
#include "apps/anvil-sim/Simulation.h"

namespace {

constexpr const char* kUsage =
    "usage: anvil-sim [--policy NAME[,NAME…]] [--days N] [--seeds N] [--jobs N] [--out DIR] [--script DIR]\n"
    "Plays the game headless under each policy for N days with seeds 1…N and writes a report to DIR.\n"
    "Policies: casual, tapper, idle, none. Defaults: casual,tapper,idle, 30 days, 50 seeds, all cores, report/\n"
    "--script DIR writes the run of one policy and one seed as one headless script a session, DIR/session-0001.txt\n"
    "and on; played in order over one new store file, each with the seed on its line \"# seed: N\", they play it "
    "again:\n"
    "  anvil --headless --store STORE.db --seed N --script DIR/session-0001.txt\n";

// std::stoi stops at the first character that is no digit, so its count of used characters is held
// against the whole length: "12x" uses 2 of 3 and is refused.
int positive(const std::string& option, const std::string& text) {
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        // Text that is no number and one too big for an int both land here. A non-empty text then
        // fails the length test; an empty one passes it, but value is still 0 and is refused for
        // that.
        used = 0;
    }
    if (used != text.size() || value < 1) throw std::invalid_argument(option + " wants a whole number above 0, not '" + text + "'");
    return value;
}

bool isSessionScript(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    // 16 is 8 for "session-", 4 digits and 4 for ".txt"; the length is tested first, so the digit
    // range lies inside the name.
    return name.size() == 16 && name.starts_with("session-") && name.ends_with(".txt") &&
           std::all_of(name.begin() + 8, name.begin() + 12, [](char c) { return c >= '0' && c <= '9'; });
}

// One file a session, numbered so that they sort in the order they are played. Those of an earlier,
// longer run go first: a replay would play them after this one's.
void writeSessionScripts(const std::filesystem::path& dir, const anvilsim::Policy& policy, int days) {
    std::filesystem::create_directories(dir);
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file() && isSessionScript(entry.path())) std::filesystem::remove(entry.path());
    // Seed 1 is what index 0 gives in main(), where --script insists on --seeds 1.
    anvilsim::simulate(policy, 1, days, [&](const anvilsim::SessionScript& session) {
        char name[32];
        std::snprintf(name, sizeof name, "session-%04d.txt", session.number);
        std::ofstream file(dir / name);
        // The flush brings a full disk to light here; left to the destructor, the failure would
        // pass unnoticed.
        if (!(file << session.text) || !file.flush()) throw std::runtime_error("cannot write " + (dir / name).string());
    });
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<anvilsim::Policy> policies;
    std::string policyList = "casual,tapper,idle", out = "report", scriptPath;
    // hardware_concurrency() may answer 0 when it cannot tell, hence the floor of 1.
    int days = 30, seeds = 50, jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string option = argv[i];
            if (option == "--help") {
                std::cout << kUsage;
                return 0;
            }
            // As the last word, a known option lacks its value, while any other word is simply
            // unknown.
            if (i + 1 >= argc) throw std::invalid_argument(option == "--policy" || option == "--days" || option == "--seeds" || option == "--jobs" || option == "--out" || option == "--script"
                                                               ? option + " wants a value"
                                                               : "unknown option " + option);
            const std::string value = argv[++i];
            if (option == "--policy") policyList = value;
            else if (option == "--days") days = positive(option, value);
            else if (option == "--seeds") seeds = positive(option, value);
            else if (option == "--jobs") jobs = positive(option, value);
            else if (option == "--out") out = value;
            else if (option == "--script") scriptPath = value;
            else throw std::invalid_argument("unknown option " + option);
        }
        std::istringstream names(policyList);
        for (std::string name; std::getline(names, name, ',');) {
            const auto policy = anvilsim::findPolicy(name);
            if (!policy) throw std::invalid_argument("no policy named '" + name + "'");
            policies.push_back(*policy);
        }
        // writeSessionScripts() takes policies.front(), so the list must hold exactly one. As
        // seeds starts at 50, --seeds 1 has to be given.
        if (!scriptPath.empty() && (policies.size() != 1 || seeds != 1))
            throw std::invalid_argument("--script writes one run: give one policy and --seeds 1");
    } catch (const std::exception& e) {
        std::cerr << "anvil-sim: " << e.what() << '\n' << kUsage;
        return 2;
    }
    if (!scriptPath.empty()) {
        try {
            writeSessionScripts(scriptPath, policies.front(), days);
        } catch (const std::exception& e) {
            std::cerr << "anvil-sim: " << e.what() << '\n';
            return 1;
        }
        return 0;
    }

    // Each game has a runtime of its own, so the runs share nothing and go on threads side by side.
    std::vector<anvilsim::Run> runs(policies.size() * static_cast<size_t>(seeds));
    // The runs lie in blocks, one a policy: with 50 seeds, run 120 is policy 120 / 50 = 2 under
    // seed 120 % 50 + 1 = 21.
    const auto policyOf = [&](size_t run) -> const anvilsim::Policy& {
        return policies[run / static_cast<size_t>(seeds)];
    };
    // The longest runs first, so that no thread is left with a long one at the end.
    std::vector<size_t> order(runs.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // The days are the same for all runs and so left out of the comparison; runs of equal length
    // keep their index order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const auto playTime = [](const anvilsim::Policy& p) { return p.sessionsPerDay * p.sessionMinutes; };
        return playTime(policyOf(a)) > playTime(policyOf(b));
    });
    std::atomic<size_t> next{0};
    std::mutex failureLock;
    std::string failure;
    auto work = [&] {
        // The atomic increment gives each position to one thread. A thread that draws a number
        // past the end stops.
        for (size_t n; (n = next++) < runs.size();) {
            const size_t i = order[n];
            try {
                // Stored under i, not n, so the report gets the runs by policy and seed whatever
                // order they were played in. No two threads share a slot and the vector keeps its
                // size, so this needs no lock.
                runs[i] = anvilsim::simulate(policyOf(i), i % static_cast<size_t>(seeds) + 1, days);
            } catch (const std::exception& e) {
                std::lock_guard lock(failureLock);
                // A failure does not stop the other runs; of several, the last one written is
                // reported.
                failure = e.what();
            }
        }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < std::min<int>(jobs, static_cast<int>(runs.size())); ++j) threads.emplace_back(work);
    // After the joins, runs and failure can be read without the lock.
    for (std::thread& t : threads) t.join();
    if (!failure.empty()) {
        std::cerr << "anvil-sim: a run failed: " << failure << '\n';
        return 1;
    }
    try {
        anvilsim::writeReport(out, runs, days);
    } catch (const std::exception& e) {
        std::cerr << "anvil-sim: " << e.what() << '\n';
        return 1;
    }
    std::cout << "anvil-sim: " << runs.size() << " runs, report in " << out << "/index.html\n";
    return 0;
}

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <future>

#include "tests/apps/anvil-cloud/CloudTestSupport.h"

using namespace std::chrono_literals;

namespace {

TEST(PostgresStoreTest, RidesOutTheLossOfItsConnections) {
    if (!cloud_test::postgresUrl()) GTEST_SKIP() << cloud_test::kNoPostgres;
    const auto store = cloud::openRecordStore(cloud_test::postgresUrl(), 4);
    const cloud::StoredRecord record{cloud::hashKey(cloud::newKey()), "p", "{}", 0, 100};
    ASSERT_TRUE(store->insert(record));

    // As a restart of the database would: every connection but this one is cut.
    PGconn* admin = PQconnectdb(cloud_test::postgresUrl());
    PQclear(PQexec(admin,
                   "SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
                   " WHERE pid <> pg_backend_pid() AND backend_type = 'client backend'"));
    PQfinish(admin);

    EXPECT_NO_THROW(store->probeWrite(1));
    EXPECT_EQ(store->find(record.keyHash, "p", 50), "{}");
}

// Every process of the test's PostgreSQL stopped (SIGSTOP) while it lives: the server still
// takes connections and bytes, as the kernel does that, but answers nothing.
class PausedDatabase {
public:
    PausedDatabase() {
        std::ifstream pidFile(std::filesystem::path(cloud_test::postgresData()) / "postmaster.pid");
        pid_t postmaster = 0;
        pidFile >> postmaster;
        pids_.push_back(postmaster);
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            std::ifstream stat(entry.path() / "stat");
            std::string pid, name, state;
            pid_t parent = 0;
            if (stat >> pid >> name >> state >> parent && parent == postmaster) pids_.push_back(std::stoi(pid));
        }
        for (const pid_t pid : pids_) ::kill(pid, SIGSTOP);
    }
    ~PausedDatabase() {
        for (const pid_t pid : pids_) ::kill(pid, SIGCONT);
    }

private:
    std::vector<pid_t> pids_;
};

TEST(PostgresStoreTest, AStuckDatabaseFailsWithinTheTimeout) {
    if (!cloud_test::postgresUrl()) GTEST_SKIP() << cloud_test::kNoPostgres;
    const auto store = cloud::openRecordStore(cloud_test::postgresUrl(), 4, 500ms);
    const cloud::StoredRecord record{cloud::hashKey(cloud::newKey()), "p", "{}", 0, 100};
    ASSERT_TRUE(store->insert(record));  // one connection in the pool, then none spare

    std::optional<PausedDatabase> paused(std::in_place);
    auto calls = std::async(std::launch::async, [&] {
        int failures = 0;
        for (int i = 0; i < 2; ++i) {  // on the connection kept, then on a new one
            try {
                store->insert({cloud::hashKey(cloud::newKey()), "p", "{}", 0, 100});
            } catch (const cloud::StoreError& error) {
                EXPECT_NE(std::string(error.what()).find("no answer within 500 ms"), std::string::npos) << error.what();
                ++failures;
            }
        }
        return failures;
    });
    // Unanswered, the calls would wait for as long as the database is stuck: here, the test.
    const bool answered = calls.wait_for(3s) == std::future_status::ready;
    paused.reset();
    ASSERT_TRUE(answered) << "still waiting on the database";
    EXPECT_EQ(calls.get(), 2);
}

}  // namespace

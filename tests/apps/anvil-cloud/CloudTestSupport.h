/*
 * Gives the cloud tests their request bodies, a valid sample record and a fixture that opens an
 * empty store on the backend named by the test parameter. A suite derives from StoreTest and is
 * instantiated with the macro at the end, which runs it once per backend. SetUp opens the store
 * before the test body runs, and bytesAtRest() later reads back what that backend has put on disk.
 */
#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "apps/anvil-cloud/RecordStore.h"
#include "protocol/CloudRecord.h"
#include "tests/support/ScratchDir.h"

namespace cloud_test {

namespace fs = std::filesystem;

using testsupport::ScratchDir;

inline std::string escape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned: a negative char would be invalid for isalnum and would index
    // outside `hex`. For example '{' is 0x7B and becomes %7B.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
            out += static_cast<char>(c);
        else
            out += {'%', hex[c >> 4], hex[c & 15]};
    }
    return out;
}

// An application/x-www-form-urlencoded body, fields in the order given.
inline std::string form(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) body += (body.empty() ? "" : "&") + escape(name) + "=" + escape(value);
    return body;
}

// The sword and stage ids must be set, as their default 0 is below the lowest value 1. The
// goldMedal maximum shows whether all 64 bits survive the trip, which a double could not carry.
inline protocol::CloudRecord sampleRecord() {
    protocol::CloudRecord r;
    r.userSwordId = 12;
    r.userSwordLv = 7;
    r.currentStageId = 9;
    r.goldMedal = protocol::kUInt64Max;
    r.gem = 345;
    r.isBuySpirit_2 = true;
    r.creatureHatchingRemainSec = 3600;
    return r;
}

inline const char* postgresUrl() { return std::getenv("ANVIL_CLOUD_TEST_POSTGRES"); }

// Every byte the database keeps on disk, after it has written out what it holds in memory.
inline std::string bytesAtRest(const std::string& backend, const ScratchDir& dir) {
    fs::path root = dir.path();
    if (backend == "postgres") {
        PGconn* db = PQconnectdb(postgresUrl());
        PQclear(PQexec(db, "CHECKPOINT"));
        PQfinish(db);
        // This variable must name the data directory of the same server, readable by the test
        // process.
        root = std::getenv("ANVIL_CLOUD_TEST_PGDATA");
    }
    std::string bytes;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) {
            std::ifstream file(entry.path(), std::ios::binary);
            bytes.append(std::istreambuf_iterator<char>(file), {});
        }
    return bytes;
}

// A fixture run once on SQLite and once on PostgreSQL; the PostgreSQL run is skipped unless
// tests/apps/anvil-cloud/with-postgres started a server for it.
class StoreTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "postgres") {
            if (!postgresUrl()) GTEST_SKIP() << "no PostgreSQL: run through tests/apps/anvil-cloud/with-postgres";
            PGconn* db = PQconnectdb(postgresUrl());
            ASSERT_EQ(PQstatus(db), CONNECTION_OK) << PQerrorMessage(db);
            // The tests share one PostgreSQL database, so the old table goes before the store is
            // opened, and two of these tests must not run at the same time. The SET silences the
            // notice for a table that does not exist.
            PQclear(PQexec(db, "SET client_min_messages = warning; DROP TABLE IF EXISTS cloud_records"));
            PQfinish(db);
            store = cloud::openRecordStore(postgresUrl(), 4);
        } else {
            store = cloud::openRecordStore("sqlite:" + (dir / "records.db").string(), 4);
        }
    }

    std::string bytesAtRest() { return cloud_test::bytesAtRest(GetParam(), dir); }

    // Declared before the store, so that the store is destroyed first and the folder outlasts it.
    ScratchDir dir;
    std::unique_ptr<cloud::RecordStore> store;
};

inline std::string backendName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

}  // namespace cloud_test

#define ANVIL_CLOUD_ON_EVERY_STORE(Fixture) \
    INSTANTIATE_TEST_SUITE_P(, Fixture, ::testing::Values("sqlite", "postgres"), cloud_test::backendName)

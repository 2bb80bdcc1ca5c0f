#include <gtest/gtest.h>

#include "tests/apps/anvil-cloud/CloudTestSupport.h"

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

    EXPECT_NO_THROW(store->ping());
    EXPECT_EQ(store->find(record.keyHash, "p", 50), "{}");
}

}  // namespace

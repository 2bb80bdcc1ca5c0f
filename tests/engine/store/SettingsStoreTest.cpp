/*
 * Runs one set of behaviour checks against the memory store and the SQLite store, both reached
 * through the SettingsStore interface. The bool parameter picks the store, which is opened fresh
 * before each test. A test writes to it and hands its expectations to checkAcrossReopen, which
 * runs them on the live store and again on what a close and a new open of the file bring back.
 * After the test body the fixture fails any test during which the file store reported something.
 */
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/store/SettingsStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/store/StoreTestSupport.h"

using engine::MemoryStore;
using engine::SettingsStore;
using engine::SqliteStore;
using store_test::Reports;
using store_test::ScratchDir;
using Strings = std::vector<std::string>;

namespace {

// The same behaviour over both stores. reopen() closes the file store without an explicit commit
// and opens it again, so every check after it also shows what the file kept (and that closing
// commits); the memory store has nothing to reopen.
class AnyStore : public testing::TestWithParam<bool> {
protected:
    void SetUp() override { open(); }
    // The store is still open here, so this covers the reports up to the end of the test body. The
    // memory store is given no report callback, so the check can only fail for the file store.
    void TearDown() override { EXPECT_EQ(reports.messages, Strings{}); }

    bool onFile() const { return GetParam(); }
    void open() {
        // The old store must be gone before the new one is built: make_unique constructs first and
        // assigns afterwards, and a second SqliteStore on a file still in use is refused.
        store.reset();
        if (onFile())
            store = std::make_unique<SqliteStore>(dir / "settings.db", reports.options());
        else
            store = std::make_unique<MemoryStore>();
    }
    void reopen() {
        // A new memory store would be empty, so there the second run of the checks sees the same
        // object again.
        if (onFile())
            open();
    }
    // Runs the checks, reopens, and runs them again.
    template <class Checks>
    void checkAcrossReopen(Checks checks) {
        // The checks run twice, so they must only read the store and not depend on being called
        // once.
        checks();
        reopen();
        SCOPED_TRACE("after reopening");
        checks();
    }

    // Members are destroyed in reverse order: the store closes first, while the reports it writes
    // to and the folder holding its file still exist.
    ScratchDir dir;
    Reports reports;
    std::unique_ptr<SettingsStore> store;
};

TEST_P(AnyStore, AbsentKeysReadTheDefaultGiven) {
    EXPECT_EQ(store->getInt("k"), 0);
    EXPECT_EQ(store->getInt("k", 7), 7);
    EXPECT_EQ(store->getFloat("k"), 0.0f);
    EXPECT_EQ(store->getFloat("k", 2.5f), 2.5f);
    EXPECT_EQ(store->getString("k"), "");
    EXPECT_EQ(store->getString("k", "_"), "_");
    EXPECT_FALSE(store->hasKey("k"));
    EXPECT_EQ(store->find("k"), nullptr);
    EXPECT_EQ(store->keys(), Strings{});
}

TEST_P(AnyStore, ValuesComeBackExactlyWithTheirType) {
    // The nul case passes its length, 3, because a string built from the bare literal would end at
    // the nul and hold only "a".
    const std::vector<std::pair<std::string, SettingsStore::Value>> cases = {
        {"int zero", 0},
        {"int max", INT_MAX},
        {"int min", INT_MIN},
        {"float tenth", 0.1f},
        {"float negative zero", -0.0f},
        {"float max", FLT_MAX},
        {"float smallest denormal", std::numeric_limits<float>::denorm_min()},
        {"float infinity", -std::numeric_limits<float>::infinity()},
        {"string empty", std::string()},
        {"string quotes", std::string("it's \"quoted\"; DROP TABLE settings; --")},
        {"string korean", std::string("강화 성공 ★")},
        {"string with nul", std::string("a\0b", 3)},
        {"string long", std::string(100000, 'x')},
        {"", std::string("the empty key")},
    };
    for (const auto& [key, value] : cases)
        store_test::setValue(*store, key, value);
    // NaN is unequal to itself, so it cannot go through the EXPECT_EQ of the table and is written
    // and checked apart.
    store->setFloat("float nan", std::numeric_limits<float>::quiet_NaN());

    checkAcrossReopen([&] {
        for (const auto& [key, value] : cases) {
            SCOPED_TRACE(key);
            const SettingsStore::Value* found = store->find(key);
            ASSERT_NE(found, nullptr);
            ASSERT_EQ(found->index(), value.index());
            if (const float* f = std::get_if<float>(&value)) { // -0 == 0, so the sign is checked apart
                EXPECT_EQ(std::signbit(*f), std::signbit(store->getFloat(key)));
            }
            EXPECT_EQ(*found, value);
        }
        // The default is a number, so a missing or wrongly typed value would read as 1.0 and fail.
        EXPECT_TRUE(std::isnan(store->getFloat("float nan", 1.0f)));
        // The extra key is "float nan", which is not in the table.
        EXPECT_EQ(store->keys().size(), cases.size() + 1);
    });
}

TEST_P(AnyStore, ReadingAsAnotherTypeGivesTheDefault) {
    store->setInt("int", 5);
    store->setFloat("float", 5.0f);
    store->setString("string", "5");
    checkAcrossReopen([&] {
        // Each default differs from the stored 5, so a store that converted between types would be
        // caught.
        EXPECT_EQ(store->getFloat("int", -1.0f), -1.0f);
        EXPECT_EQ(store->getString("int", "d"), "d");
        EXPECT_EQ(store->getInt("float", -1), -1);
        EXPECT_EQ(store->getString("float", "d"), "d");
        EXPECT_EQ(store->getInt("string", -1), -1);
        EXPECT_EQ(store->getFloat("string", -1.0f), -1.0f);
        EXPECT_TRUE(store->hasKey("int"));
    });
}

TEST_P(AnyStore, WritingAnotherTypeReplacesTheValue) {
    store->setInt("k", 5);
    // Committing the int first makes the text replace a row already in the file, not just a
    // pending write.
    store->commit();
    store->setString("k", "now text");
    checkAcrossReopen([&] {
        EXPECT_EQ(store->getInt("k", -1), -1);
        EXPECT_EQ(store->getString("k"), "now text");
        EXPECT_EQ(store->keys(), Strings{"k"});
    });
}

TEST_P(AnyStore, DeleteKeyRemovesOnlyThatKey) {
    store->setInt("a", 1);
    store->setFloat("b", 2.0f);
    store->setString("c", "3");
    store->commit();
    store->deleteKey("b");
    // Deleting a key that does not exist must change nothing and report nothing.
    store->deleteKey("missing");
    checkAcrossReopen([&] {
        EXPECT_EQ(store->keys(), (Strings{"a", "c"}));
        EXPECT_FALSE(store->hasKey("b"));
        EXPECT_EQ(store->getFloat("b", 9.0f), 9.0f);
    });
    // Deleted and written again within one frame: the write wins.
    store->deleteKey("a");
    store->setInt("a", 10);
    checkAcrossReopen([&] { EXPECT_EQ(store->getInt("a"), 10); });
}

TEST_P(AnyStore, DeleteAllEmptiesTheStoreAndLaterWritesOfTheFrameStay) {
    for (const char* key : {"x", "y", "z"})
        store->setInt(key, 1);
    store->commit();
    store->deleteAll();
    store->setInt("y", 2);
    store->setString("new", "n");
    checkAcrossReopen([&] {
        // Keys are expected in sorted order, so "new" comes before "y" although it was written
        // later.
        EXPECT_EQ(store->keys(), (Strings{"new", "y"}));
        EXPECT_EQ(store->getInt("y"), 2);
    });
    store->deleteAll();
    checkAcrossReopen([&] { EXPECT_EQ(store->keys(), Strings{}); });
}

// The copy holds what the store held when it was kept, pending writes included, and outlives the
// file store's close; brought back, it replaces every value; the next copy replaces it.
TEST_P(AnyStore, AKeptCopyBringsBackEveryValueExactly) {
    EXPECT_FALSE(store->hasKeptCopy());
    EXPECT_EQ(store->keptCopy(), std::nullopt);
    store->setInt("medals", 5);
    store->setString("key", "_");
    store->commit();
    store->setFloat("pending", 0.5f);
    // This snapshot holds medals=5, key="_" and the uncommitted pending=0.5. The writes after
    // keepCopy must not reach the copy.
    const SettingsStore::Values before = store->values();
    ASSERT_TRUE(store->keepCopy());
    store->setInt("medals", 900);
    store->deleteKey("key");
    store->setString("restored", "yes");
    store->commit();
    checkAcrossReopen([&] {
        EXPECT_TRUE(store->hasKeptCopy());
        EXPECT_EQ(store->keptCopy(), before);
    });
    // The copy is read before it is dropped, and the values it brought back must outlive it.
    store->replaceAll(*store->keptCopy());
    store->dropKeptCopy();
    checkAcrossReopen([&] {
        EXPECT_EQ(store->values(), before);
        EXPECT_FALSE(store->hasKeptCopy());
    });
    store->setInt("medals", 6);
    ASSERT_TRUE(store->keepCopy());
    store->setInt("medals", 7);
    ASSERT_TRUE(store->keepCopy());
    // The second keepCopy was made with medals=7, so finding 6 would mean that the older copy was
    // kept.
    checkAcrossReopen([&] { EXPECT_EQ(store->keptCopy()->at("medals"), SettingsStore::Value(7)); });
}

INSTANTIATE_TEST_SUITE_P(Stores, AnyStore, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& kind) { return kind.param ? "Sqlite" : "Memory"; });

} // namespace

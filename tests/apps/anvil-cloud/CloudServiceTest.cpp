/*
 * Drives the cloud-save service through its request handler, with no network in between, and
 * checks statuses, bodies, headers, log lines and metrics. All cases but the last run on a fixture
 * that owns the service's clock and log, so time moves only when a test changes it. Limits are set
 * low enough for a few requests to reach them. Storage trouble comes from two stores written for
 * it: one wraps the real store and refuses writes on demand, the other fails by itself.
 */
#include <gtest/gtest.h>

#include <future>
#include <set>
#include <thread>

#include "apps/anvil-cloud/CloudService.h"
#include "tests/apps/anvil-cloud/CloudTestSupport.h"

using cloud::CloudService;
using cloud::HttpResponse;
using cloud_test::form;

namespace {

constexpr const char* kPackage = "com.hammeranvil.game";
constexpr const char* kForm = "application/x-www-form-urlencoded";

class CloudServiceTest : public cloud_test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // A skip in the base's SetUp returns only from that function, so this one has to stop by
        // itself before it uses the store.
        if (IsSkipped()) return;
        // Three failures a minute means one is earned back every 20 seconds, which the limit tests
        // count on.
        settings.failedLoadsPerMinute = 3;
        settings.retentionSeconds = 1000;
        // The clock callback reads the fixture's now at each call, so a test shifts time for a
        // running service by assigning to it.
        service = std::make_unique<CloudService>(
            *store, settings, [this] { return now; }, [this](std::string_view line) { logged.emplace_back(line); });
    }

    HttpResponse post(const std::string& path, const std::string& body, const char* from = "192.0.2.1",
                      const char* type = kForm) {
        return service->handle({"POST", path, type, body, from});
    }
    HttpResponse save(const std::string& data = protocol::toJson(cloud_test::sampleRecord())) {
        return post("/Save", form({{"package", kPackage}, {"data", data}}));
    }
    HttpResponse load(const std::string& key, const char* from = "192.0.2.1") {
        return post("/Load", form({{"package", kPackage}, {"key", key}}), from);
    }

    cloud::ServiceSettings settings;
    double now = 1'700'000'000;
    std::vector<std::string> logged;
    // Declared after now and logged, so it is destroyed before them; its callbacks refer to both.
    std::unique_ptr<CloudService> service;
};

ANVIL_CLOUD_ON_EVERY_STORE(CloudServiceTest);

TEST_P(CloudServiceTest, SaveAnswersAKeyThatLoadsTheRecordBack) {
    const HttpResponse saved = save();
    // An assertion that stops the test, because the body is used as the key next and would be an
    // error text after a failed save.
    ASSERT_EQ(saved.status, 200) << saved.body;
    const HttpResponse loaded = load(saved.body);
    ASSERT_EQ(loaded.status, 200) << loaded.body;
    EXPECT_EQ(loaded.body, protocol::toJson(cloud_test::sampleRecord()));
    EXPECT_EQ(loaded.contentType, "application/json");
    EXPECT_EQ(load(saved.body).body, loaded.body) << "a load does not use the record up";
}

TEST_P(CloudServiceTest, KeysAreTwentyBase32LettersAndNeverRepeat) {
    std::set<std::string> keys;
    // The 50 saves come from one address while the clock stands still, so the save limit in force
    // must let such a burst through.
    for (int i = 0; i < 50; ++i) {
        const std::string key = save().body;
        EXPECT_EQ(key.size(), 20u) << key;
        EXPECT_EQ(key.find_first_not_of("abcdefghijklmnopqrstuvwxyz234567"), std::string::npos) << key;
        keys.insert(key);
    }
    // The set drops duplicates, so a size of 50 means that no two saves got the same key, though
    // the record was the same.
    EXPECT_EQ(keys.size(), 50u);
}

TEST_P(CloudServiceTest, ConcurrentSavesAreAllStored) {
    // Sized before the threads start and not changed afterwards: each thread writes its own
    // element, and the references stay valid.
    std::vector<std::string> keys(32);
    std::vector<std::thread> savers;
    for (std::string& key : keys) savers.emplace_back([&] { key = save().body; });
    // Joining first makes the keys written by the threads ready to be read below.
    for (std::thread& t : savers) t.join();
    for (const std::string& key : keys) EXPECT_EQ(load(key).status, 200) << key;
}

TEST_P(CloudServiceTest, AKeyHashTakenIsNotStoredAgain) {
    const cloud::StoredRecord first{cloud::hashKey(cloud::newKey()), kPackage, "{}", 0, 100};
    EXPECT_TRUE(store->insert(first));
    EXPECT_FALSE(store->insert(first));
    // Saves arriving together are written together: of two drawing the same key, one gets it.
    const cloud::StoredRecord second{cloud::hashKey(cloud::newKey()), kPackage, "{}", 0, 100};
    std::vector<std::future<bool>> together;
    // The async policy gives each insert its own thread; with the default one they could be
    // deferred and run one by one in get.
    for (int i = 0; i < 8; ++i)
        together.push_back(std::async(std::launch::async, [&] { return store->insert(second); }));
    int stored = 0;
    // Each true adds 1, so the sum is the number of inserts that were accepted.
    for (auto& insert : together) stored += insert.get();
    EXPECT_EQ(stored, 1);
}

TEST_P(CloudServiceTest, TheKeyNeverReachesTheDatabaseOnlyItsHash) {
    const std::string key = save().body;
    const std::string bytes = bytesAtRest();
    const cloud::KeyHash hash = cloud::hashKey(key);
    // The control for the check below: only if the hash turns up in these bytes does the absence
    // of the key mean anything.
    EXPECT_NE(bytes.find(std::string(hash.begin(), hash.end())), std::string::npos) << "looked in the wrong place";
    EXPECT_EQ(bytes.find(key), std::string::npos);
}

TEST_P(CloudServiceTest, RefusesBadRequests) {
    struct Case {
        const char* what;
        HttpResponse response;
        int status;
    };
    // Dropping the last character, the closing brace, makes the malformed record. A default record
    // is well formed but has sword id 0, where the lowest allowed value is 1.
    const std::string record = protocol::toJson(cloud_test::sampleRecord());
    // The requests are all sent while this array is built, in the order written; the loop only
    // compares. Loads that fail use an address of their own each, so the limit of three failures
    // cannot turn an expected 404 into a 429.
    const Case cases[] = {
        {"a JSON body", post("/Save", record, "192.0.2.1", "application/json"), 415},
        {"a broken form", post("/Save", "package=com.hammeranvil.game&data=%zz"), 400},
        {"no data", post("/Save", form({{"package", kPackage}})), 400},
        {"a package not allowed", post("/Save", form({{"package", "com.other.game"}, {"data", record}})), 403},
        {"a malformed record", save(record.substr(0, record.size() - 1)), 400},
        {"a record out of range (sword 0)", save(protocol::toJson(protocol::CloudRecord{})), 400},
        {"no key", post("/Load", form({{"package", kPackage}}), "192.0.2.11"), 400},
        {"an unknown key", load("aaaaaaaaaaaaaaaaaaaa", "192.0.2.12"), 404},
        {"a key of another shape", load("not-a-key", "192.0.2.13"), 404},
        {"an empty key", load("", "192.0.2.14"), 404},
        {"GET /Save", service->handle({"GET", "/Save", "", "", "192.0.2.9"}), 405},
        {"another path", service->handle({"GET", "/", "", "", "192.0.2.9"}), 404},
    };
    for (const Case& c : cases) EXPECT_EQ(c.response.status, c.status) << c.what << ": " << c.response.body;
}

TEST_P(CloudServiceTest, ALoadAnswersOnlyTheGameThatSaved) {
    settings.packages = {kPackage, "com.hammeranvil.beta"};
    service = std::make_unique<CloudService>(
        *store, settings, [this] { return now; }, [](std::string_view) {});
    const std::string key = save().body;
    // The other package is allowed, yet gets the same status as for an unknown key, so the answer
    // does not tell that the key exists.
    EXPECT_EQ(post("/Load", form({{"package", "com.hammeranvil.beta"}, {"key", key}})).status, 404);
    EXPECT_EQ(load(key).status, 200);
}

TEST_P(CloudServiceTest, FailedLoadsAreLimitedPerAddress) {
    const std::string key = save().body;
    // Five requests without a key exceed the limit of three; had they counted, the next loads
    // would get 429 and not 404.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(post("/Load", form({{"package", kPackage}}), "192.0.2.1").status, 400) << "guesses nothing";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(load("aaaaaaaaaaaaaaaaaaaa").status, 404);
    const HttpResponse refused = load(key);
    EXPECT_EQ(refused.status, 429) << "even a good key, once the failures are used up";
    ASSERT_EQ(refused.headers.size(), 1u);
    // With three failures a minute, the next one is earned back after 60 / 3 = 20 seconds.
    EXPECT_EQ(refused.headers[0], (std::pair<std::string, std::string>{"Retry-After", "20"}));
    EXPECT_EQ(load(key, "192.0.2.2").status, 200) << "another address";

    now += 20;  // one failure earned back
    EXPECT_EQ(load(key).status, 200);
    // Only one failure has been earned back, so if good loads used any up, these would soon be
    // refused.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(load(key).status, 200) << "good loads cost nothing";
    // Spends the one failure earned back, which is why the good key is refused again right after.
    EXPECT_EQ(load("bbbbbbbbbbbbbbbbbbbb").status, 404);
    EXPECT_EQ(load(key).status, 429);
}

TEST_P(CloudServiceTest, AnIPv6ClientIsCountedByItsSlash64) {
    const std::string key = save().body;
    // Three addresses that share their first 64 bits fail once each and together use up the limit
    // of three.
    for (const char* from : {"2001:db8:1:2::1", "2001:db8:1:2::2", "2001:db8:1:2:ffff::3"})
        EXPECT_EQ(load("aaaaaaaaaaaaaaaaaaaa", from).status, 404) << from;
    EXPECT_EQ(load(key, "2001:db8:1:2:abcd::9").status, 429) << "a new address in the same /64";
    EXPECT_EQ(load(key, "2001:db8:1:3::1").status, 200) << "the next /64";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(load("aaaaaaaaaaaaaaaaaaaa", "::ffff:192.0.2.7").status, 404);
    EXPECT_EQ(load(key, "192.0.2.7").status, 429) << "an IPv4 address written as IPv6 is that address";
}

TEST_P(CloudServiceTest, SavesAreLimitedPerAddress) {
    settings.savesPerMinute = 2;
    service = std::make_unique<CloudService>(
        *store, settings, [this] { return now; }, [](std::string_view) {});
    // The fixture's save() has no address parameter, and this test has to vary it.
    const auto saveFrom = [&](const char* from) {
        return post("/Save", form({{"package", kPackage}, {"data", protocol::toJson(cloud_test::sampleRecord())}}),
                    from);
    };
    EXPECT_EQ(saveFrom("192.0.2.1").status, 200);
    EXPECT_EQ(saveFrom("192.0.2.1").status, 200);
    const HttpResponse refused = saveFrom("192.0.2.1");
    EXPECT_EQ(refused.status, 429);
    ASSERT_EQ(refused.headers.size(), 1u);
    // Two saves a minute means one is earned back every 60 / 2 = 30 seconds.
    EXPECT_EQ(refused.headers[0], (std::pair<std::string, std::string>{"Retry-After", "30"}));
    EXPECT_EQ(saveFrom("192.0.2.2").status, 200) << "another address";
    now += 30;
    EXPECT_EQ(saveFrom("192.0.2.1").status, 200) << "one save earned back";
    EXPECT_EQ(saveFrom("192.0.2.1").status, 429);
    // The two are the third save and the one after the earned-back save. The line break in the
    // searched text keeps 2 from matching the start of a longer number such as 20.
    EXPECT_NE(service->handle({"GET", "/metrics", "", "", "192.0.2.1"})
                  .body.find("anvil_cloud_rate_limited_total{limit=\"saves\"} 2\n"),
              std::string::npos);
}

TEST_P(CloudServiceTest, RecordsExpireAfterTheRetentionTime) {
    const std::string oldKey = save().body;
    now += 600;
    const std::string newKey = save().body;
    now += 399;
    // The first record is 600 + 399 = 999 seconds old here, one short of the retention time of
    // 1000; the next second ends it.
    EXPECT_EQ(load(oldKey).status, 200);
    now += 1;
    EXPECT_EQ(load(oldKey).status, 404) << "expired, even before it is removed";
    // Only the first record goes: the second was saved 600 seconds later and is 400 seconds old
    // now.
    EXPECT_EQ(service->removeExpired(), 1);
    EXPECT_EQ(service->removeExpired(), 0);
    EXPECT_EQ(load(newKey).status, 200);
    // Takes the clock back to 500 seconds after the first save, when that record would still be
    // valid, so a 404 can only mean it is gone from the store.
    now -= 500;
    EXPECT_EQ(load(oldKey).status, 404) << "removed, not just hidden";
}

TEST_P(CloudServiceTest, HealthAnswersWhileTheDatabaseIsThere) {
    // Nothing has been saved in this test yet, so health must answer without the outcome of an
    // earlier save.
    EXPECT_EQ(service->handle({"GET", "/healthz", "", "", "192.0.2.1"}).status, 200);
}

// The real store, except that writes fail while `full` is set, as on a full disk: reads go on.
struct FullDisk : cloud::RecordStore {
    // In the initializer the outer name is the member and the inner one the parameter. Only a
    // reference is kept, so the wrapped store must outlive this object.
    explicit FullDisk(cloud::RecordStore& store) : store(store) {}
    bool insert(const cloud::StoredRecord& record) override {
        if (full) throw cloud::StoreError("database or disk is full");
        return store.insert(record);
    }
    std::optional<std::string> find(const cloud::KeyHash& hash, std::string_view package, std::int64_t now) override {
        return store.find(hash, package, now);
    }
    std::int64_t removeExpired(std::int64_t now) override { return store.removeExpired(now); }
    void probeWrite(std::int64_t now) override {
        // Counted before the throw, so failed probes are included in the number the test checks.
        ++probes;
        if (full) throw cloud::StoreError("database or disk is full");
        store.probeWrite(now);
    }
    cloud::RecordStore& store;
    bool full = false;
    int probes = 0;
};

TEST_P(CloudServiceTest, HealthFailsWhileSavesCannotBeWritten) {
    FullDisk disk(*store);
    service = std::make_unique<CloudService>(
        disk, settings, [this] { return now; }, [](std::string_view) {});
    const auto health = [&] { return service->handle({"GET", "/healthz", "", "", "192.0.2.1"}).status; };
    const std::string key = save().body;
    EXPECT_EQ(health(), 200);
    EXPECT_EQ(disk.probes, 0) << "a save just now said enough";

    disk.full = true;
    EXPECT_EQ(save().status, 503);
    EXPECT_EQ(load(key).status, 200) << "reads still work";
    EXPECT_EQ(health(), 503) << "the last save failed";
    // Makes the outcome of the failed save too old to answer from, so the next check has to probe
    // the store.
    now += cloud::kWriteOutcomeSeconds;
    EXPECT_EQ(health(), 503) << "and so does a probe";
    EXPECT_EQ(health(), 503);
    EXPECT_EQ(disk.probes, 1) << "one probe answers every check for a while";

    disk.full = false;
    // Lets the failed probe age in the same way; the check that follows probes again and finds the
    // disk writable.
    now += cloud::kWriteOutcomeSeconds;
    EXPECT_EQ(health(), 200);
    EXPECT_EQ(disk.probes, 2);
}

TEST(CloudServiceStorageErrors, AreAnsweredWith503AndLoggedOncePerOutage) {
    // Writes and probes always fail here, while lookups can be repaired through the broken flag,
    // which is how the outage ends below.
    struct BrokenStore : cloud::RecordStore {
        bool insert(const cloud::StoredRecord&) override { throw cloud::StoreError("disk I/O error"); }
        std::optional<std::string> find(const cloud::KeyHash&, std::string_view, std::int64_t) override {
            if (broken) throw cloud::StoreError("disk I/O error");
            return std::nullopt;
        }
        std::int64_t removeExpired(std::int64_t) override { return 0; }
        void probeWrite(std::int64_t) override { throw cloud::StoreError("disk I/O error"); }
        bool broken = true;
    } broken;
    std::vector<std::string> logged;
    cloud::ServiceSettings settings;
    // With a single failure allowed, one outage wrongly counted against the client would show as a
    // 429 further down.
    settings.failedLoadsPerMinute = 1;
    double now = 0;
    CloudService service(
        broken, settings, [&] { return now; }, [&](std::string_view line) { logged.emplace_back(line); });
    const std::string record = protocol::toJson(cloud_test::sampleRecord());
    const auto loadStatus = [&] {
        return service
            .handle({"POST", "/Load", kForm, form({{"package", kPackage}, {"key", "aaaaaaaaaaaaaaaaaaaa"}}), "a"})
            .status;
    };
    EXPECT_EQ(service.handle({"POST", "/Save", kForm, form({{"package", kPackage}, {"data", record}}), "a"}).status,
              503);
    EXPECT_EQ(service.handle({"GET", "/healthz", "", "", "a"}).status, 503);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(loadStatus(), 503) << "an outage is not the client's failure";
    // Three errors have happened by now, the save and two loads, but only the first is written;
    // the other two are held back as a count.
    EXPECT_EQ(logged, std::vector<std::string>{"database: disk I/O error"}) << "the same error, once";

    // After ten seconds the next error first reports the two held back, then itself, which gives
    // the second and third lines expected below.
    now += 10;
    EXPECT_EQ(loadStatus(), 503);
    broken.broken = false;
    // The key is unknown, so this is a real miss. Three loads have met the outage before it, and a
    // 404 shows that none of them used up the one failure allowed.
    EXPECT_EQ(loadStatus(), 404) << "the outage did not count against the client";
    EXPECT_EQ(logged, (std::vector<std::string>{"database: disk I/O error", "database: disk I/O error (2 more times)",
                                                "database: disk I/O error", "database: working again"}));
    // The four are the save and three loads that hit the outage; the health check added none.
    EXPECT_NE(service.handle({"GET", "/metrics", "", "", "a"}).body.find("anvil_cloud_database_errors_total 4\n"),
              std::string::npos);
}

}  // namespace

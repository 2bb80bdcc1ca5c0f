#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "apps/anvil-cloud/Keys.h"

namespace cloud {

// The database cannot be reached or refused an operation; the request fails with 503.
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct StoredRecord {
    KeyHash keyHash;
    std::string package;
    std::string record;        // the record's JSON text
    std::int64_t savedAt = 0;  // Unix seconds
    std::int64_t expiresAt = 0;
};

// Where the records live. All state is in the database, so any number of services may share one.
// Every operation may be called from several threads at once.
class RecordStore {
public:
    virtual ~RecordStore() = default;
    // False when a record already has that key hash (the caller draws another key).
    virtual bool insert(const StoredRecord& record) = 0;
    // The record saved under the key hash for the package, unless it has expired by now.
    virtual std::optional<std::string> find(const KeyHash& keyHash, std::string_view package, std::int64_t now) = 0;
    // Deletes the records that have expired by now; returns how many.
    virtual std::int64_t removeExpired(std::int64_t now) = 0;
    // Writes a row of its own to disk as a save would, so that it fails wherever saves fail (a
    // full disk, a read-only database); throws StoreError then.
    virtual void probeWrite(std::int64_t now) = 0;
    // Whether find() reads only this machine's files, so that it takes less time than handing it
    // to another thread would (SQLite), rather than waiting on a server.
    virtual bool readsLocally() const { return false; }
};

// How long one database operation may take, connecting included, before it fails with
// StoreError: a database that hangs gives 503s, not hung requests.
inline constexpr std::chrono::milliseconds kDatabaseTimeout{5000};

// "sqlite:PATH" or a PostgreSQL connection string ("postgresql://…" or "postgres://…");
// connections is how many requests may use the database at once. Throws StoreError with a
// message for the operator when the database cannot be opened.
std::unique_ptr<RecordStore> openRecordStore(std::string_view databaseUrl, unsigned connections,
                                             std::chrono::milliseconds timeout = kDatabaseTimeout);

std::unique_ptr<RecordStore> openSqliteStore(const std::string& path, unsigned connections);
std::unique_ptr<RecordStore> openPostgresStore(const std::string& connectionString, unsigned connections,
                                               std::chrono::milliseconds timeout);

}  // namespace cloud

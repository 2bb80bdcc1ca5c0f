/*
 * Chooses the storage backend by the prefix of the database string. SQLite gets only the path
 * after "sqlite:", PostgreSQL the whole string; another prefix or an empty path throws StoreError
 * before a backend is opened.
 */
#include "apps/anvil-cloud/RecordStore.h"

namespace cloud {

std::unique_ptr<RecordStore> openRecordStore(std::string_view databaseUrl, unsigned connections,
                                             std::chrono::milliseconds timeout) {
    if (databaseUrl.starts_with("sqlite:")) {
        const std::string path(databaseUrl.substr(7));
        if (path.empty())
            throw StoreError("--database sqlite: needs a file path, e.g. sqlite:/var/lib/anvil-cloud/records.db");
        return openSqliteStore(path, connections);
    }
    if (databaseUrl.starts_with("postgresql://") || databaseUrl.starts_with("postgres://"))
        return openPostgresStore(std::string(databaseUrl), connections, timeout);
    throw StoreError("--database must be sqlite:PATH or a postgresql:// connection string");
}

}  // namespace cloud

// Records in PostgreSQL. Each request borrows a connection from a small pool; a connection that
// broke is dropped and a new one made on the next request, so the service rides out a restart of
// the database. Several services may share one database: the table is the only state.
#include <libpq-fe.h>

#include <mutex>
#include <type_traits>
#include <vector>

#include "apps/anvil-cloud/RecordStore.h"

namespace cloud {

namespace {

// PQexec runs the whole string and stops at the first statement that fails, so the constructor's
// single status check covers them all. The advisory lock is released at COMMIT; without it two
// services could both pass IF NOT EXISTS and one would then fail.
constexpr const char* kSchema =
    "BEGIN;"
    "SELECT pg_advisory_xact_lock(8787);"  // services starting together create the table once
    "CREATE TABLE IF NOT EXISTS cloud_records("
    " key_hash bytea PRIMARY KEY, package text NOT NULL, record text NOT NULL,"
    " saved_at bigint NOT NULL, expires_at bigint NOT NULL);"
    "CREATE INDEX IF NOT EXISTS cloud_records_expiry ON cloud_records(expires_at);"
    "COMMIT;";

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

struct ConnectionDeleter {
    void operator()(PGconn* connection) const { PQfinish(connection); }
};
using Connection = std::unique_ptr<PGconn, ConnectionDeleter>;

// Copies the text, because libpq owns it and frees it with the connection, and trims the newline
// that libpq puts at the end.
std::string errorOf(PGconn* connection) {
    std::string message = PQerrorMessage(connection);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return "PostgreSQL: " + message;
}

// One query's parameters: the key hash goes as binary, everything else as text.
struct Parameters {
    std::vector<std::string> texts;
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;

    Parameters& add(const KeyHash& hash) {
        // The length is kept, so zero bytes inside the hash survive; format 1 tells libpq that the
        // value is binary.
        texts.emplace_back(reinterpret_cast<const char*>(hash.data()), hash.size());
        formats.push_back(1);
        return *this;
    }
    Parameters& add(std::string_view text) {
        texts.emplace_back(text);
        formats.push_back(0);
        return *this;
    }
    Parameters& add(std::int64_t number) { return add(std::string_view(std::to_string(number))); }

    // Takes the pointers only now, because each add() may reallocate texts and move the strings.
    // Call it once, after the last add(): a second call would append the values again, and a
    // five-parameter insert would send ten.
    void seal() {
        for (const std::string& text : texts) {
            values.push_back(text.data());
            lengths.push_back(static_cast<int>(text.size()));
        }
    }
};

class PostgresRecordStore final : public RecordStore {
public:
    // Connects and creates the schema at once, so an unreachable database or a refused table stops
    // construction with StoreError. The connection used for this becomes the first idle one.
    PostgresRecordStore(std::string connectionString, unsigned connections)
        : connectionString_(std::move(connectionString)), poolSize_(std::max(1u, connections)) {
        Connection first = connect();
        Result result(PQexec(first.get(), kSchema));
        if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) throw StoreError(errorOf(first.get()));
        idle_.push_back(std::move(first));
    }

    bool insert(const StoredRecord& record) override {
        Parameters p;
        p.add(record.keyHash).add(record.package).add(record.record).add(record.savedAt).add(record.expiresAt);
        // A key hash already taken makes the statement affect no row: PQcmdTuples then gives "0"
        // and the caller gets false.
        return execute(
            "INSERT INTO cloud_records(key_hash, package, record, saved_at, expires_at)"
            " VALUES($1, $2, $3, $4, $5) ON CONFLICT (key_hash) DO NOTHING",
            p, [](PGresult* r) { return std::string_view(PQcmdTuples(r)) == "1"; });
    }

    std::optional<std::string> find(const KeyHash& keyHash, std::string_view package, std::int64_t now) override {
        Parameters p;
        p.add(keyHash).add(package).add(now);
        // The comparison is strict and removeExpired() uses its complement: with expires_at 100, a
        // find at 99 returns the record, while at 100 it returns nothing and a purge deletes the
        // row.
        return execute("SELECT record FROM cloud_records WHERE key_hash = $1 AND package = $2 AND expires_at > $3", p,
                       [](PGresult* r) -> std::optional<std::string> {
                           if (PQntuples(r) == 0) return std::nullopt;
                           return std::string(PQgetvalue(r, 0, 0), static_cast<std::size_t>(PQgetlength(r, 0, 0)));
                       });
    }

    std::int64_t removeExpired(std::int64_t now) override {
        Parameters p;
        p.add(now);
        return execute("DELETE FROM cloud_records WHERE expires_at <= $1", p,
                       [](PGresult* r) { return std::stoll(PQcmdTuples(r)); });
    }

    void ping() override {
        Parameters none;
        execute("SELECT 1", none, [](PGresult*) { return 0; });
    }

private:
    Connection connect() {
        // Our time-outs come first, so that the connection string can still set its own.
        const char* keywords[] = {"connect_timeout", "options", "dbname", nullptr};
        const char* values[] = {"5", "-c statement_timeout=5000 -c client_min_messages=warning",
                                connectionString_.c_str(), nullptr};
        // The 1 makes libpq expand the connection string given as dbname, and its fields then
        // replace the keywords listed before it. A string with its own options replaces both
        // settings in ours, not just one.
        Connection connection(PQconnectdbParams(keywords, values, 1));
        if (!connection) throw StoreError("PostgreSQL: out of memory");
        if (PQstatus(connection.get()) != CONNECTION_OK) throw StoreError(errorOf(connection.get()));
        PQsetErrorVerbosity(connection.get(), PQERRORS_TERSE);  // no DETAIL lines with values in them
        return connection;
    }

    // connect() runs after the lock is released, so a slow connection attempt does not hold up
    // threads that borrow or give back.
    Connection borrow() {
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                Connection connection = std::move(idle_.back());
                idle_.pop_back();
                return connection;
            }
        }
        return connect();
    }

    void giveBack(Connection connection) {
        std::lock_guard lock(mutex_);
        // Limits the idle connections, not the open ones: if 6 are out with a pool of 4, the last
        // two to come back are closed when the parameter is destroyed.
        if (idle_.size() < poolSize_) idle_.push_back(std::move(connection));
    }

    // Runs one statement. A connection found broken (the database restarted, say) is dropped with
    // every idle one, which broke alike, and the statement runs once more on a new connection.
    template <typename Read>
    std::invoke_result_t<Read, PGresult*> execute(const char* sql, Parameters& parameters, Read read) {
        parameters.seal();
        for (int attempt = 1;; ++attempt) {
            Connection connection = borrow();
            Result result(PQexecParams(connection.get(), sql, static_cast<int>(parameters.values.size()), nullptr,
                                       parameters.values.data(), parameters.lengths.data(), parameters.formats.data(),
                                       0));
            const ExecStatusType status = PQresultStatus(result.get());
            if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
                auto value = read(result.get());
                giveBack(std::move(connection));
                return value;
            }
            // Copied before the connection is given back, since another thread may then use it and
            // change its error text.
            const std::string message = errorOf(connection.get());
            // The connection still works, so the error belongs to the statement, such as a
            // time-out; it is reported without a second attempt.
            if (PQstatus(connection.get()) == CONNECTION_OK) {
                giveBack(std::move(connection));
                throw StoreError(message);
            }
            if (attempt == 2) throw StoreError(message);
            // The lock ends with this iteration, so borrow() can take the same mutex in the next
            // one.
            std::lock_guard lock(mutex_);
            idle_.clear();
        }
    }

    const std::string connectionString_;
    const std::size_t poolSize_;
    std::mutex mutex_;
    std::vector<Connection> idle_;
};

}  // namespace

std::unique_ptr<RecordStore> openPostgresStore(const std::string& connectionString, unsigned connections) {
    return std::make_unique<PostgresRecordStore>(connectionString, connections);
}

}  // namespace cloud

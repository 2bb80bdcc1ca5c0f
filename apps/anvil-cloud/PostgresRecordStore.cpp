// Records in PostgreSQL. Each request borrows a connection from a small pool; a connection that
// broke is dropped and a new one made on the next request, so the service rides out a restart of
// the database. Several services may share one database: the table is the only state.
//
// Every wait on the database is bounded on this side: a database whose processes hang (paused,
// swapping, a network that drops packets) still accepts connections and takes bytes, so neither
// the server's statement_timeout nor TCP notices it. A call past its time drops its connection
// and fails.
#include <libpq-fe.h>
#include <poll.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <type_traits>
#include <vector>

#include "apps/anvil-cloud/RecordStore.h"

namespace cloud {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kSchema =
    "BEGIN;"
    "SELECT pg_advisory_xact_lock(8787);"  // services starting together create the tables once
    "CREATE TABLE IF NOT EXISTS cloud_records("
    " key_hash bytea PRIMARY KEY, package text NOT NULL, record text NOT NULL,"
    " saved_at bigint NOT NULL, expires_at bigint NOT NULL);"
    "CREATE INDEX IF NOT EXISTS cloud_records_expiry ON cloud_records(expires_at);"
    "CREATE TABLE IF NOT EXISTS cloud_health(id int PRIMARY KEY, checked_at bigint NOT NULL);"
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
    PostgresRecordStore(std::string connectionString, unsigned connections, std::chrono::milliseconds timeout)
        : connectionString_(std::move(connectionString)), poolSize_(std::max(1u, connections)), timeout_(timeout) {
        const Clock::time_point deadline = Clock::now() + timeout_;
        Connection first = connect(deadline);
        if (!send(first.get(), kSchema, nullptr, deadline)) throw StoreError(errorOf(first.get()));
        const Result result = receive(first.get(), deadline);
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

    void probeWrite(std::int64_t now) override {
        Parameters p;
        p.add(now);
        execute("INSERT INTO cloud_health(id, checked_at) VALUES(1, $1) ON CONFLICT (id) DO UPDATE SET checked_at = $1",
                p, [](PGresult*) { return 0; });
    }

private:
    [[noreturn]] void timedOut() const {
        throw StoreError("PostgreSQL: no answer within " + std::to_string(timeout_.count()) + " ms");
    }

    // Until the connection's socket is ready for `events`; throws once the deadline has passed.
    void await(PGconn* connection, short events, Clock::time_point deadline) const {
        pollfd watched{PQsocket(connection), events, 0};
        while (true) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) timedOut();
            const int ready = ::poll(&watched, 1, static_cast<int>(left));
            if (ready > 0) return;
            if (ready < 0 && errno != EINTR) throw StoreError(std::string("PostgreSQL: poll: ") + std::strerror(errno));
        }
    }

    Connection connect(Clock::time_point deadline) const {
        // Ours come first, so that the connection string can still set its own.
        const char* keywords[] = {"options", "dbname", nullptr};
        const std::string options =
            "-c statement_timeout=" + std::to_string(timeout_.count()) + " -c client_min_messages=warning";
        const char* values[] = {options.c_str(), connectionString_.c_str(), nullptr};
        Connection connection(PQconnectStartParams(keywords, values, 1));
        if (!connection) throw StoreError("PostgreSQL: out of memory");
        for (PostgresPollingStatusType state = PGRES_POLLING_WRITING; state != PGRES_POLLING_OK;
             state = PQconnectPoll(connection.get())) {
            if (state == PGRES_POLLING_FAILED || PQstatus(connection.get()) == CONNECTION_BAD)
                throw StoreError(errorOf(connection.get()));
            await(connection.get(), state == PGRES_POLLING_READING ? POLLIN : POLLOUT, deadline);
        }
        PQsetErrorVerbosity(connection.get(), PQERRORS_TERSE);  // no DETAIL lines with values in them
        if (PQsetnonblocking(connection.get(), 1) != 0) throw StoreError(errorOf(connection.get()));
        return connection;
    }

    // Sends a statement (with its parameters, or several without) whole; false when the
    // connection failed.
    bool send(PGconn* connection, const char* sql, const Parameters* parameters, Clock::time_point deadline) const {
        const int sent = parameters == nullptr
                             ? PQsendQuery(connection, sql)
                             : PQsendQueryParams(connection, sql, static_cast<int>(parameters->values.size()), nullptr,
                                                 parameters->values.data(), parameters->lengths.data(),
                                                 parameters->formats.data(), 0);
        if (sent != 1) return false;
        for (int left; (left = PQflush(connection)) != 0;) {
            if (left < 0) return false;
            await(connection, POLLIN | POLLOUT, deadline);
            if (PQconsumeInput(connection) != 1) return false;
        }
        return true;
    }

    // The last result of what was sent; a failed connection gives a result of its error (or none).
    Result receive(PGconn* connection, Clock::time_point deadline) const {
        Result last;
        while (true) {
            while (PQisBusy(connection)) {
                await(connection, POLLIN, deadline);
                if (PQconsumeInput(connection) != 1) return last;
            }
            Result next(PQgetResult(connection));
            if (!next) return last;
            last = std::move(next);
        }
    }

    Connection borrow(Clock::time_point deadline) {
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                Connection connection = std::move(idle_.back());
                idle_.pop_back();
                return connection;
            }
        }
        return connect(deadline);
    }

    void giveBack(Connection connection) {
        std::lock_guard lock(mutex_);
        // Limits the idle connections, not the open ones: if 6 are out with a pool of 4, the last
        // two to come back are closed when the parameter is destroyed.
        if (idle_.size() < poolSize_) idle_.push_back(std::move(connection));
    }

    // Runs one statement. A connection found broken (the database restarted, say) is dropped with
    // every idle one, which broke alike, and the statement runs once more on a new connection,
    // within the same deadline.
    template <typename Read>
    std::invoke_result_t<Read, PGresult*> execute(const char* sql, Parameters& parameters, Read read) {
        parameters.seal();
        const Clock::time_point deadline = Clock::now() + timeout_;
        for (int attempt = 1;; ++attempt) {
            Connection connection = borrow(deadline);
            Result result;
            if (send(connection.get(), sql, &parameters, deadline)) result = receive(connection.get(), deadline);
            const ExecStatusType status = PQresultStatus(result.get());
            if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
                auto value = read(result.get());
                giveBack(std::move(connection));
                return value;
            }
            const std::string message = errorOf(connection.get());
            if (PQstatus(connection.get()) == CONNECTION_OK) {
                giveBack(std::move(connection));
                throw StoreError(message);
            }
            if (attempt == 2) throw StoreError(message);
            std::lock_guard lock(mutex_);
            idle_.clear();
        }
    }

    const std::string connectionString_;
    const std::size_t poolSize_;
    const std::chrono::milliseconds timeout_;
    std::mutex mutex_;
    std::vector<Connection> idle_;
};

}  // namespace

std::unique_ptr<RecordStore> openPostgresStore(const std::string& connectionString, unsigned connections,
                                               std::chrono::milliseconds timeout) {
    return std::make_unique<PostgresRecordStore>(connectionString, connections, timeout);
}

}  // namespace cloud

// Records in one SQLite file. Saves are written by one thread that commits every save waiting at
// that moment in one transaction (group commit), and each commit is synced to disk before the
// saves are answered: the game wipes its own copy once it has the key, so an answered save must
// survive a power loss. Loads read through a pool of read connections, which WAL lets run beside
// the writer.
#include <sqlite3.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

#include "apps/anvil-cloud/RecordStore.h"

namespace cloud {

namespace {

// Runs at each start, so it must leave existing tables alone. The index lets the purge find
// expired rows without scanning the table; cloud_health holds the one row that probeWrite()
// overwrites.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS cloud_records("
    " key_hash BLOB PRIMARY KEY NOT NULL, package TEXT NOT NULL, record TEXT NOT NULL,"
    " saved_at INTEGER NOT NULL, expires_at INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS cloud_records_expiry ON cloud_records(expires_at);"
    "CREATE TABLE IF NOT EXISTS cloud_health(id INTEGER PRIMARY KEY, checked_at INTEGER NOT NULL);";

// A prepared statement, reused as long as its connection lives. Each use binds, steps, reads and
// then calls reset(). Bound hashes and texts are not copied (SQLITE_STATIC), so their buffers must
// stay alive until that reset.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr) != SQLITE_OK)
            throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, const KeyHash& hash) {
        return checked(sqlite3_bind_blob(statement_, index, hash.data(), static_cast<int>(hash.size()), SQLITE_STATIC));
    }
    Statement& bind(int index, std::string_view text) {
        return checked(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC));
    }
    Statement& bind(int index, std::int64_t value) { return checked(sqlite3_bind_int64(statement_, index, value)); }

    // True while a row is there to read.
    bool step() {
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        fail();
    }
    std::string text(int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        // The byte count is asked for after sqlite3_column_text, which may convert the value and
        // so change its length.
        return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
    }
    // Also ends the read of a SELECT that stopped at its row; left open, its snapshot would keep
    // checkpoints from finishing the log.
    void reset() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }

private:
    Statement& checked(int rc) {
        if (rc != SQLITE_OK) fail();
        return *this;
    }
    [[noreturn]] void fail() {
        // Copied before reset(), since later calls on the connection may replace the message.
        const std::string message = std::string("SQLite: ") + sqlite3_errmsg(db_);
        reset();
        throw StoreError(message);
    }

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

// Owns one SQLite handle. NOMUTEX turns off SQLite's own locking, so one thread at a time may use
// it: the write thread has the Writer's, a load borrows a Reader's, and the checkpointer has its
// own.
class Connection {
public:
    explicit Connection(const std::string& path) {
        const int rc = sqlite3_open_v2(path.c_str(), &db_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            // A failed open usually still gives a handle, which holds the message. It is closed
            // here because the destructor does not run when the constructor throws.
            const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            sqlite3_close(db_);
            throw StoreError("cannot open " + path + ": " + message);
        }
        sqlite3_busy_timeout(db_, static_cast<int>(kDatabaseTimeout.count()));
    }
    ~Connection() { sqlite3_close_v2(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void execute(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = std::string("SQLite: ") + (error ? error : sqlite3_errmsg(db_));
            sqlite3_free(error);
            throw StoreError(message);
        }
    }
    std::int64_t changes() const { return sqlite3_changes64(db_); }
    sqlite3* get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// The statement is prepared on construction, so the table must exist by then: the store builds its
// Writer first.
struct Reader {
    explicit Reader(const std::string& path) : db(path), find(db.get(), kFind) { db.execute("PRAGMA query_only = ON"); }
    // A record with expires_at 100 is found at 99 but not at 100, the moment from which kExpire
    // deletes it.
    static constexpr const char* kFind =
        "SELECT record FROM cloud_records WHERE key_hash = ?1 AND package = ?2 AND expires_at > ?3";
    Connection db;
    Statement find;
};

struct Writer {
    explicit Writer(const std::string& path)
        : db(path),
          schema(createSchema(db)),
          insert(db.get(), kInsert),
          expire(db.get(), kExpire),
          probe(db.get(), kProbe) {}
    // A key hash already present is no error, so the rest of the batch goes on; changes() is then
    // 0 and insert() returns false.
    static constexpr const char* kInsert =
        "INSERT INTO cloud_records(key_hash, package, record, saved_at, expires_at) VALUES(?1, ?2, ?3, ?4, ?5)"
        " ON CONFLICT(key_hash) DO NOTHING";
    static constexpr const char* kExpire = "DELETE FROM cloud_records WHERE expires_at <= ?1";
    static constexpr const char* kProbe =
        "INSERT INTO cloud_health(id, checked_at) VALUES(1, ?1) ON CONFLICT(id) DO UPDATE SET checked_at = ?1";

    static bool createSchema(Connection& db) {
        db.execute("PRAGMA journal_mode = WAL");
        // Unlike WAL mode, this setting is not stored in the file, so the checkpointer's
        // connection sets it for itself.
        db.execute("PRAGMA synchronous = FULL");
        db.execute(kSchema);
        return true;
    }
    Connection db;
    bool schema;  // set up before the statements below are prepared against it
    Statement insert;
    Statement expire;
    Statement probe;
};

// Copies the write-ahead log into the database file on a thread of its own once the log has
// grown past kPages: SQLite would otherwise do it inside the commit that crossed the mark, and
// that commit's saves would wait for it. A passive checkpoint runs beside commits and reads, and
// syncs the database file before the log is reused, so nothing answered is lost.
class Checkpointer {
public:
    static constexpr int kPages = 1000;  // SQLite's own mark

    Checkpointer(const std::string& path, Connection& writer) : db_(path), thread_([this] { run(); }) {
        db_.execute("PRAGMA synchronous = FULL");  // the database file is synced before the log is reused
        sqlite3_wal_hook(writer.get(), &Checkpointer::committed, this);  // in place of SQLite's own checkpoints
    }
    ~Checkpointer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

private:
    // Runs on the write thread after a commit, with the number of pages now in the log. It returns
    // SQLITE_OK because an error here would be reported as a failure of a commit that is already
    // done.
    static int committed(void* self, sqlite3*, const char*, int pages) {
        if (pages < kPages) return SQLITE_OK;
        auto& checkpointer = *static_cast<Checkpointer*>(self);
        {
            std::lock_guard lock(checkpointer.mutex_);
            checkpointer.due_ = true;
        }
        checkpointer.wake_.notify_one();
        return SQLITE_OK;
    }

    void run() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stopping_ || due_; });
            if (stopping_) return;
            // Cleared before the checkpoint, so that a commit made during it can ask for another.
            // The mutex is released meanwhile, or committed() would hold up the write thread.
            due_ = false;
            lock.unlock();
            // Busy or not all copied: the next commit past the mark asks again.
            sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
        }
    }

    Connection db_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool due_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

// One write waiting for the next group commit: it runs inside the batch's transaction and learns
// its outcome once the batch is on disk.
struct WriteJob {
    std::function<std::int64_t(Writer&)> apply;
    std::promise<std::int64_t> done;
};

// Writes become jobs for the single write thread, and their callers wait for the outcome; loads
// run on the calling thread with a borrowed reader. mutex_ guards the queue, stopping_ and the
// idle readers, and is not held while SQL runs.
class SqliteRecordStore final : public RecordStore {
public:
    SqliteRecordStore(const std::string& path, unsigned connections)
        : path_(path), writer_(path), checkpointer_(path, writer_.db) {
        for (unsigned i = 0; i < std::max(1u, connections); ++i) idleReaders_.push_back(std::make_unique<Reader>(path));
        thread_ = std::thread([this] { writeLoop(); });
    }

    // The write thread empties the queue before it ends, so queued jobs are still answered; no
    // other thread may be inside a call by now. Members then go in reverse order, the checkpointer
    // before the writer whose hook points at it.
    ~SqliteRecordStore() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    bool insert(const StoredRecord& record) override {
        // The record can be captured by reference and bound without a copy because write() blocks
        // until the batch is done with it.
        return write([&record](Writer& w) {
                   w.insert.bind(1, record.keyHash).bind(2, record.package).bind(3, record.record);
                   w.insert.bind(4, record.savedAt).bind(5, record.expiresAt).step();
                   w.insert.reset();
                   return w.db.changes();
               }) == 1;
    }

    std::optional<std::string> find(const KeyHash& keyHash, std::string_view package, std::int64_t now) override {
        return read([&](Reader& r) -> std::optional<std::string> {
            r.find.bind(1, keyHash).bind(2, package).bind(3, now);
            std::optional<std::string> record;
            if (r.find.step()) record = r.find.text(0);
            r.find.reset();
            return record;
        });
    }

    std::int64_t removeExpired(std::int64_t now) override {
        return write([now](Writer& w) {
            w.expire.bind(1, now).step();
            w.expire.reset();
            return w.db.changes();
        });
    }

    bool readsLocally() const override { return true; }

    void probeWrite(std::int64_t now) override {
        write([now](Writer& w) {
            w.probe.bind(1, now).step();
            w.probe.reset();
            return w.db.changes();
        });
    }

private:
    std::int64_t write(std::function<std::int64_t(Writer&)> apply) {
        WriteJob job{std::move(apply), {}};
        std::future<std::int64_t> outcome = job.done.get_future();
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(job));
        }
        wake_.notify_one();
        // Gives the count the job returned, or rethrows the batch's exception on the calling
        // thread.
        return outcome.get();
    }

    void writeLoop() {
        std::vector<WriteJob> batch;
        while (true) {
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
                if (queue_.empty()) return;  // stopping, and every save is answered
                // Takes all that is waiting. Jobs that arrive while commit() runs gather for the
                // next batch: five that come in during one sync share the next.
                batch.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
                queue_.clear();
            }
            commit(batch);
            batch.clear();
        }
    }

    // A batch has one outcome: an exception from one job undoes the others too and is handed to
    // each caller. Results are held back until COMMIT succeeds, since before that a save could
    // still be undone.
    void commit(std::vector<WriteJob>& batch) {
        std::vector<std::int64_t> results;
        try {
            // Takes the write lock up front, so a wait for another process comes before any job
            // has run. It is outside the inner try because, if it fails, there is no transaction
            // to roll back.
            writer_.db.execute("BEGIN IMMEDIATE");
            try {
                for (WriteJob& job : batch) results.push_back(job.apply(writer_));
                writer_.db.execute("COMMIT");
            } catch (...) {
                // Not through execute(), whose exception would replace the one in flight. SQLite
                // may have rolled back already, and then this just fails.
                sqlite3_exec(writer_.db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
                throw;
            }
        } catch (...) {
            for (WriteJob& job : batch) job.done.set_exception(std::current_exception());
            return;
        }
        for (std::size_t i = 0; i < batch.size(); ++i) batch[i].done.set_value(results[i]);
    }

    template <typename Use>
    std::invoke_result_t<Use, Reader&> read(Use use) {
        std::unique_ptr<Reader> reader;
        {
            std::lock_guard lock(mutex_);
            if (!idleReaders_.empty()) {
                reader = std::move(idleReaders_.back());
                idleReaders_.pop_back();
            }
        }
        // An extra reader joins the pool afterwards, which so grows to the largest number of loads
        // run at once.
        if (!reader) reader = std::make_unique<Reader>(path_);  // more readers than threads: rare
        // Returns the reader on an exception as well. The result is built before this destructor
        // runs, so no other load can take the reader while use() works.
        struct GiveBack {
            SqliteRecordStore& store;
            std::unique_ptr<Reader>& reader;
            ~GiveBack() {
                std::lock_guard lock(store.mutex_);
                store.idleReaders_.push_back(std::move(reader));
            }
        } giveBack{*this, reader};
        return use(*reader);
    }

    const std::string path_;
    Writer writer_;
    Checkpointer checkpointer_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<WriteJob> queue_;
    bool stopping_ = false;
    std::vector<std::unique_ptr<Reader>> idleReaders_;
    std::thread thread_;
};

}  // namespace

std::unique_ptr<RecordStore> openSqliteStore(const std::string& path, unsigned connections) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code error;
    // SQLite creates the file but not its folders. A bare name such as records.db has no parent
    // and skips this.
    if (!parent.empty()) std::filesystem::create_directories(parent, error);
    if (error) throw StoreError("cannot create " + parent.string() + ": " + error.message());
    return std::make_unique<SqliteRecordStore>(path, connections);
}

}  // namespace cloud

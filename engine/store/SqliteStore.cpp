#include "engine/store/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

using Values = SettingsStore::Values;
using Value = SettingsStore::Value;

// The stored type tag of each alternative of Value, in the variant's order.
constexpr const char* kTypeNames[] = {"int", "float", "string"};
static_assert(std::size(kTypeNames) == std::variant_size_v<Value>);

constexpr int kOpenWritable = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
constexpr int kSchemaVersion = 1;
// The log is checkpointed off the frame thread once it holds half a megabyte (an eighth of SQLite's
// default) and cut back to 64 KB when it starts afresh, so that it needs little room. A log that
// grows by a quarter more all the same (commits come faster than the checkpoint finishes) is
// checkpointed by the commit that finds it so: on a nearly full disk, a log left to grow would take
// the room the file needs for the checkpoint that frees it.
constexpr int kCheckpointPages = 128;
constexpr int kLogCapPages = kCheckpointPages + kCheckpointPages / 4;
constexpr int kJournalSizeLimit = 64 * 1024;
const std::string kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";"
    "COMMIT;";
// A write of the page that holds the version, unchanged: the first write after a checkpoint starts
// the log afresh and syncs its header, which this leaves to the background thread.
const std::string kRewriteVersion =
    "BEGIN IMMEDIATE; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT;";

using Cause = StoreEvent::Cause;

} // namespace

// A failure while using a file. Damage means the file's content cannot be settings (as opposed to,
// say, another process holding a lock), so the file is moved aside.
struct StoreError : std::runtime_error {
    StoreError(const std::string& message, bool isDamage, int sqliteCode = SQLITE_ERROR, Cause why = Cause::Other)
        : std::runtime_error(message), damage(isDamage), primary(sqliteCode & 0xff), cause(why) {}
    bool damage;
    int primary;
    Cause cause;
};

namespace {

StoreError damaged(const std::string& why) {
    return StoreError(why, true);
}

Cause causeOf(int primary, int systemErrno) {
    if (primary == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT) return Cause::DiskFull;
    if (primary == SQLITE_READONLY || systemErrno == EROFS || systemErrno == EACCES || systemErrno == EPERM)
        return Cause::ReadOnly;
    return Cause::Other;
}

StoreError sqlError(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    const bool damage = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
    Cause cause = causeOf(primary, db ? sqlite3_system_errno(db) : 0);
    if (cause == Cause::Other && db && sqlite3_db_readonly(db, "main") == 1) // SQLite fell back to reading
        cause = Cause::ReadOnly;
    // SQLite words a full disk as "disk I/O error" when the failing write is the log index's.
    const std::string message = cause == Cause::DiskFull ? "disk full" : db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return StoreError(message, damage, rc, cause);
}

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// How every connection of one store is opened.
struct Access {
    std::chrono::milliseconds busyTimeout;
    const std::string& vfs;
};

Db openFile(const std::string& file, int flags, const Access& access) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, access.vfs.empty() ? nullptr : access.vfs.c_str());
    Db db(raw);
    if (rc != SQLITE_OK)
        throw sqlError(raw, rc);
    sqlite3_busy_timeout(raw, static_cast<int>(access.busyTimeout.count()));
    return db;
}

// A URI that opens the file as one that nothing changes: no lock, no log, no log index. For a
// file in a folder where even the log index cannot be made.
std::string immutableUri(const fs::path& file) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

void exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw sqlError(db, rc);
}

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    if (rc != SQLITE_OK)
        throw sqlError(db, rc);
    return Statement(raw);
}

// Steps a statement that returns no rows and leaves it ready for its next use.
void run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    std::optional<StoreError> error;
    if (rc != SQLITE_DONE)
        error = sqlError(sqlite3_db_handle(statement), rc);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (error)
        throw *error;
}

int queryInt(sqlite3* db, const char* sql) {
    Statement query = prepare(db, sql);
    const int rc = sqlite3_step(query.get());
    if (rc != SQLITE_ROW)
        throw sqlError(db, rc);
    return sqlite3_column_int(query.get(), 0);
}

std::string columnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

void bindValue(sqlite3_stmt* statement, int index, const Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>)
                sqlite3_bind_int(statement, index, v);
            else if constexpr (std::is_same_v<T, float>)
                sqlite3_bind_double(statement, index, v);
            else
                sqlite3_bind_text(statement, index, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
        },
        value);
}

Value columnValue(sqlite3_stmt* row, int column, std::string_view type, const std::string& key) {
    if (type == kTypeNames[0])
        return sqlite3_column_int(row, column);
    if (type == kTypeNames[1]) // SQLite keeps NaN as NULL
        return sqlite3_column_type(row, column) == SQLITE_NULL ? NAN : static_cast<float>(sqlite3_column_double(row, column));
    if (type == kTypeNames[2])
        return columnText(row, column);
    throw damaged("key '" + key + "' has unknown type '" + std::string(type) + "'");
}

void quickCheck(sqlite3* db) {
    Statement check = prepare(db, "PRAGMA quick_check(3)");
    std::string problems;
    int rc;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
        std::string line = columnText(check.get(), 0);
        if (line != "ok")
            problems += (problems.empty() ? "" : "; ") + line;
    }
    if (rc != SQLITE_DONE)
        throw sqlError(db, rc);
    if (!problems.empty())
        throw damaged("integrity check failed: " + problems);
}

// All settings of the file, or nothing when it holds no tables at all (a new file).
std::optional<Values> readValues(sqlite3* db) {
    const int version = queryInt(db, "PRAGMA user_version");
    if (version == 0 && queryInt(db, "SELECT count(*) FROM sqlite_schema") == 0)
        return std::nullopt;
    if (version != kSchemaVersion)
        throw damaged("unknown schema version " + std::to_string(version));
    Statement rows;
    try {
        rows = prepare(db, "SELECT key, type, value FROM settings");
    } catch (const StoreError& e) {
        throw damaged(std::string("wrong schema: ") + e.what());
    }
    Values values;
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::string key = columnText(rows.get(), 0);
        Value value = columnValue(rows.get(), 2, columnText(rows.get(), 1), key);
        values.emplace(std::move(key), std::move(value));
    }
    if (rc != SQLITE_DONE)
        throw sqlError(db, rc);
    return values;
}

struct Contents {
    Db db;
    std::optional<Values> values;
};

Contents readChecked(const std::string& file, int flags, const Access& access) {
    Contents contents{openFile(file, flags, access), std::nullopt};
    quickCheck(contents.db.get());
    contents.values = readValues(contents.db.get());
    return contents;
}

fs::path withSuffix(fs::path file, const std::string& suffix) {
    return file += suffix;
}

// A copy with the journal, log and log index its connection may have left.
void removeCopy(const fs::path& to) {
    std::error_code ignored;
    fs::remove(to, ignored);
    for (const char* companion : {"-journal", "-wal", "-shm"})
        fs::remove(withSuffix(to, companion), ignored);
}

// Writes the committed state of `from` into the file `to` (replaced) with the online backup API.
// A failed copy is removed: on a full disk it would hold the space the next commit needs.
void writeCopy(sqlite3* from, const fs::path& to, const Access& access) {
    removeCopy(to); // what an interrupted earlier copy left
    try {
        Db dest = openFile(to, kOpenWritable, access);
        sqlite3_backup* copy = sqlite3_backup_init(dest.get(), "main", from, "main");
        if (!copy)
            throw sqlError(dest.get(), sqlite3_errcode(dest.get()));
        const int rc = sqlite3_backup_step(copy, -1);
        sqlite3_backup_finish(copy);
        if (rc != SQLITE_DONE)
            throw sqlError(dest.get(), rc);
        // The copied header asks for WAL like its source; a backup is better as one plain file.
        exec(dest.get(), "PRAGMA journal_mode=DELETE");
    } catch (const StoreError&) {
        removeCopy(to);
        throw;
    }
}

// How both of a store's connections use the log. Neither checkpoints by itself: the store does.
void useLog(sqlite3* db) {
    exec(db, "PRAGMA journal_mode=WAL");
    exec(db, "PRAGMA synchronous=NORMAL");
    exec(db, ("PRAGMA journal_size_limit=" + std::to_string(kJournalSizeLimit)).c_str());
    sqlite3_wal_autocheckpoint(db, 0);
}

// A checkpoint syncs the log and then the file: one that fails leaves what was committed off the
// disk. Busy is no failure: the checkpoint does what it can and the next one the rest.
std::optional<StoreError> checkpoint(sqlite3* db, int mode, int* logged = nullptr, int* copied = nullptr) {
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, mode, logged, copied);
    if (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        return std::nullopt;
    return sqlError(db, rc);
}

void moveFile(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error)
        throw StoreError("cannot move " + from.string() + " to " + to.string() + ": " + error.message(), false,
                         SQLITE_IOERR, causeOf(SQLITE_IOERR, error.value()));
}

std::string utcTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool fileExists(const fs::path& file) {
    std::error_code ignored;
    return fs::exists(file, ignored);
}

fs::path logOf(const fs::path& store) {
    return withSuffix(store, "-wal");
}

// The records of the lock file (see SqliteStore::Lock).
const std::string kNoLog = "log none";
const std::string kLiveLog = "log live";

constexpr int kLogHeaderSize = 32;

// The salts of a log's header (bytes 16 to 23, salt 1 first), or nothing when it is no header
// SQLite would replay a log with.
std::optional<uint64_t> saltsOf(const unsigned char (&header)[kLogHeaderSize]) {
    auto bigEndian = [&](int at, int bytes) {
        uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | header[at + i];
        return value;
    };
    if ((bigEndian(0, 4) & ~uint64_t{1}) != 0x377f0682) // the magic number, in either byte order
        return std::nullopt;
    return bigEndian(16, 8);
}

std::optional<uint64_t> logSalts(const fs::path& log) {
    unsigned char header[kLogHeaderSize];
    std::ifstream in(log, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header))
        return std::nullopt;
    return saltsOf(header);
}

// The same of the log a connection writes, through SQLite's own handle of it: no file to open.
std::optional<uint64_t> logSalts(sqlite3* db) {
    sqlite3_file* log = nullptr;
    unsigned char header[kLogHeaderSize];
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK || !log || !log->pMethods ||
        log->pMethods->xRead(log, header, sizeof header, 0) != SQLITE_OK)
        return std::nullopt;
    return saltsOf(header);
}

std::string logRecord(uint64_t salts) {
    char text[32];
    std::snprintf(text, sizeof text, "log %016llx", static_cast<unsigned long long>(salts));
    return text;
}

// Whether a log may be the store's by what the lock file recorded: the log it names, or the one
// SQLite started over from it (which counts salt 1 up by one) before the record caught up.
bool logBelongs(const std::string& record, std::optional<uint64_t> salts) {
    if (!salts)
        return true; // nothing that would be replayed
    if (record == kNoLog)
        return false;
    unsigned long long recorded = 0;
    if (std::sscanf(record.c_str(), "log %16llx", &recorded) != 1)
        return true; // a session that wrote none yet, or a record of an older version
    return *salts == recorded || *salts >> 32 == (((recorded >> 32) + 1) & 0xffffffffu);
}

// A folder of its own under the temporary folder, removed with what it holds.
class PrivateFolder {
public:
    PrivateFolder() {
        std::error_code error;
        std::string pattern = (fs::temp_directory_path(error) / "anvil-store-XXXXXX").string();
        if (error || !mkdtemp(pattern.data()))
            throw StoreError("cannot make a temporary folder", false, SQLITE_CANTOPEN, causeOf(SQLITE_CANTOPEN, errno));
        path_ = pattern;
    }
    ~PrivateFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The settings of a file in a folder where not even the log index can be made. A log beside it
// may hold commits of a game that was killed: the two are then read from a private copy, where
// SQLite can replay the log; without a log the file is all there is.
std::optional<Values> readUnwritable(const fs::path& file, const Access& access) {
    std::error_code error;
    if (fs::file_size(logOf(file), error) == 0 || error)
        return readChecked(immutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, access).values;
    PrivateFolder folder;
    const fs::path copy = folder.path() / file.filename();
    fs::copy_file(file, copy, error);
    if (!error)
        fs::copy_file(logOf(file), logOf(copy), error);
    if (error)
        throw StoreError("cannot copy it to read its log: " + error.message(), false, SQLITE_IOERR,
                         causeOf(SQLITE_IOERR, error.value()));
    return readChecked(copy, kOpenWritable, access).values;
}

fs::path backupFile(const fs::path& store, int generation) {
    return withSuffix(store, ".bak" + std::to_string(generation));
}

// Copies the committed state `from` sees into backup 1, shifting the older backups down by one.
void rotateBackups(sqlite3* from, const fs::path& store, const Access& access) {
    quickCheck(from); // never let a damaged state push out a good backup
    const fs::path copy = withSuffix(store, ".copy");
    writeCopy(from, copy, access);
    for (int generation = SqliteStore::kBackupCount; generation > 1; --generation)
        if (fileExists(backupFile(store, generation - 1)))
            moveFile(backupFile(store, generation - 1), backupFile(store, generation));
    moveFile(copy, backupFile(store, 1));
}

void reportToStderr(const StoreEvent& event) {
    std::fprintf(stderr, "settings store: %s\n", event.message.c_str());
}

} // namespace

// Exclusive advisory locks held while the store lives: on a file beside the store (found by its
// real path, so that links to it or to its folder share it), which stands for the store before
// its file exists, and on the store's file itself, which its hard links share.
//
// The lock file also records which log belongs to the store: the salts in the header of the last
// log it wrote (SQLite draws new ones whenever it starts the log over), "live" while a session may
// be writing one it has not recorded yet, "none" after a close that removed it. Empty (as older
// lock files are) says nothing, and any log is taken as the store's.
struct SqliteStore::Lock {
    Lock() = default;
    ~Lock() {
        if (storeFd >= 0)
            close(storeFd);
        if (fd >= 0)
            close(fd);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    // No lock file can be had in a read-only folder without one: such a folder cannot be written by
    // another copy either.
    static std::unique_ptr<Lock> take(const fs::path& store) {
        auto lock = std::make_unique<Lock>();
        const fs::path file = withSuffix(store, ".lock");
        lock->fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        lock->writable = lock->fd >= 0;
        if (lock->fd < 0)
            lock->fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (lock->fd >= 0 && flock(lock->fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK)
                throw StoreInUse(store);
            close(std::exchange(lock->fd, -1));
        }
        lock->holdStoreFile(store);
        return lock;
    }

    // Locks the store's file when it exists and is not the one already held (it was made or
    // replaced since).
    void holdStoreFile(const fs::path& store) {
        struct stat now {};
        if (::stat(store.c_str(), &now) != 0)
            return;
        if (storeFd >= 0 && now.st_dev == held.st_dev && now.st_ino == held.st_ino)
            return;
        const int opened = ::open(store.c_str(), O_RDONLY | O_CLOEXEC);
        if (opened < 0)
            return;
        // The descriptor is kept even when refused: SQLite may have the file open already.
        if (storeFd >= 0)
            close(storeFd);
        storeFd = opened;
        fstat(storeFd, &held);
        if (flock(storeFd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            throw StoreInUse(store);
    }

    std::string recordedLog() const {
        char text[kRecordSize] = {};
        const ssize_t size = fd < 0 ? -1 : pread(fd, text, kRecordSize, 0);
        std::string record(text, static_cast<size_t>(std::max<ssize_t>(size, 0)));
        record.erase(std::min(record.find('\n'), record.size()));
        record.erase(record.find_last_not_of(' ') + 1);
        return record;
    }
    // A record that cannot be written is emptied: that takes any log as the store's, which loses
    // nothing of its own.
    void recordLog(const std::string& record) {
        if (!writable || record == recorded)
            return;
        std::string text = record;
        text.resize(kRecordSize - 1, ' ');
        text += '\n';
        if (pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()) && ftruncate(fd, 0) != 0)
            return;
        recorded = record;
    }

    static constexpr size_t kRecordSize = 32; // written in place: no room is needed once it exists
    int fd = -1;
    bool writable = false;
    int storeFd = -1;
    struct stat held {};
    std::string recorded;
};

struct SqliteStore::Connection {
    explicit Connection(Db opened)
        : db(std::move(opened)),
          begin(prepare(db.get(), "BEGIN IMMEDIATE")),
          upsert(prepare(db.get(),
                         "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3)"
                         " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value")),
          erase(prepare(db.get(), "DELETE FROM settings WHERE key = ?1")),
          eraseAll(prepare(db.get(), "DELETE FROM settings")),
          commit(prepare(db.get(), "COMMIT")) {
        // Replaces the automatic checkpoints (which would run inside the commit that fills the log)
        // with a count the store starts its own from.
        sqlite3_wal_hook(
            db.get(),
            [](void* pages, sqlite3*, const char*, int count) {
                *static_cast<int*>(pages) = count;
                return SQLITE_OK;
            },
            &logPages);
    }

    Db db; // declared first: the statements are finalized before it closes
    Statement begin, upsert, erase, eraseAll, commit;
    int logPages = 0; // in the log after the last commit
};

// Checkpoints and backups on a thread and connection of their own, one job at a time: a frame
// starts one and goes on. What they found waits for the frame thread to report it.
struct SqliteStore::Background {
    enum class Job { None, Checkpoint, Backup };
    struct Outcome {
        Job job;
        std::optional<StoreError> syncFailure;   // of the checkpoint every job starts with
        std::optional<StoreError> backupFailure; // of a backup job
    };

    Background(Db connection, fs::path storeFile, Access fileAccess)
        : db(std::move(connection)), store(std::move(storeFile)), access(fileAccess), thread([this] { work(); }) {}
    ~Background() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        thread.join(); // after the job in hand
    }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    // Held by whichever connection writes: a commit that meets this thread's write waits for
    // exactly its end instead of SQLite's busy handler sleeping a millisecond or more.
    std::mutex writes;

    // False while an earlier job runs.
    bool start(Job next) {
        {
            std::lock_guard lock(mutex);
            if (job != Job::None)
                return false;
            job = next;
        }
        wake.notify_all();
        return true;
    }
    void waitIdle() {
        std::unique_lock lock(mutex);
        idle.wait(lock, [this] { return job == Job::None; });
    }
    std::vector<Outcome> takeOutcomes() {
        std::lock_guard lock(mutex);
        return std::exchange(outcomes, {});
    }

private:
    void work() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || job != Job::None; });
            if (job == Job::None)
                return;
            const Job current = job;
            lock.unlock();
            Outcome outcome = run(current);
            lock.lock();
            outcomes.push_back(std::move(outcome));
            job = Job::None;
            idle.notify_all();
        }
    }

    Outcome run(Job current) {
        // Passive: it holds up no commit. A frame that commits meanwhile leaves the log to grow on
        // until the next checkpoint.
        int logged = 0, copied = 0;
        Outcome outcome{current, checkpoint(db.get(), SQLITE_CHECKPOINT_PASSIVE, &logged, &copied), std::nullopt};
        if (!outcome.syncFailure && logged > 0 && copied == logged)
            startLogAfresh();
        if (current == Job::Backup) {
            try {
                rotateBackups(db.get(), store, access);
            } catch (const StoreError& e) {
                outcome.backupFailure = e;
            }
        }
        return outcome;
    }

    // Failing costs nothing: the next frame's commit starts the log afresh instead.
    void startLogAfresh() {
        std::lock_guard write(writes);
        if (sqlite3_exec(db.get(), kRewriteVersion.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK &&
            !sqlite3_get_autocommit(db.get()))
            sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }

    Db db;
    const fs::path store;
    const Access access;
    std::mutex mutex;
    std::condition_variable wake, idle;
    Job job = Job::None;
    bool stopping = false;
    std::vector<Outcome> outcomes;
    std::thread thread; // last: it starts once the rest is in place
};

SqliteStore::SqliteStore(const fs::path& path) : SqliteStore(path, Options{}) {}

SqliteStore::SqliteStore(const fs::path& path, Options options)
    : path_(fs::absolute(path)), options_(std::move(options)) {
    if (!options_.report)
        options_.report = reportToStderr;
    std::error_code error; // a directory that cannot be made shows when the file is opened
    fs::create_directories(path_.parent_path(), error);
    // Every name of the file is one store: its backups, lock and log lie beside its real path.
    if (fs::path real = fs::weakly_canonical(path_, error); !error)
        path_ = std::move(real);
    lock_ = Lock::take(path_);
    try {
        open();
        lock_->holdStoreFile(path_); // made or replaced by the open
    } catch (const StoreError& e) {
        background_.reset();
        db_.reset();
        if (!playFromNewestGoodBackup(e))
            report(StoreEvent::Kind::NotSaving,
                   "cannot use settings file " + path_.string() + " (" + e.what() + "); settings will not be saved",
                   e.cause);
    }
    lastBackup_ = now();
}

SqliteStore::~SqliteStore() {
    commit();
    if (background_) {
        background_->waitIdle();
        takeBackgroundOutcomes();
        background_.reset();
    }
    if (!db_)
        return;
    if (committedSinceBackup_) {
        checkpointNow();
        backup();
    }
    db_.reset(); // the last connection removes the log when it can
    lock_->recordLog(fileExists(logOf(path_)) ? currentLogRecord() : kNoLog);
}

void SqliteStore::report(StoreEvent::Kind kind, const std::string& message, StoreEvent::Cause cause) const {
    options_.report(StoreEvent{kind, path_, message, cause});
}

std::chrono::steady_clock::time_point SqliteStore::now() const {
    return options_.clock ? options_.clock() : std::chrono::steady_clock::now();
}

void SqliteStore::open() {
    std::error_code error;
    if (fs::is_directory(path_, error))
        throw StoreError("a folder is in its place", false);
    if (fileExists(path_) && !logBelongs(lock_->recordedLog(), logSalts(logOf(path_))))
        setAsideLeftoverLog("it belongs to another file");
    // An I/O error may pass (a write of the log index that failed once): it is tried again
    // before the session settles for reading only.
    constexpr int kAttempts = 3;
    for (int attempt = 1;; ++attempt) {
        try {
            openWritable();
            return;
        } catch (const StoreError& e) {
            if (e.damage || !fileExists(path_))
                throw;
            background_.reset();
            db_.reset();
            if (attempt < kAttempts && e.primary == SQLITE_IOERR && e.cause == Cause::Other) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            openReadOnly(e.what(), e.cause);
            return;
        }
    }
}

std::string SqliteStore::currentLogRecord() const {
    const std::optional<uint64_t> salts = db_ ? logSalts(db_->db.get()) : logSalts(logOf(path_));
    return salts ? logRecord(*salts) : kLiveLog;
}

void SqliteStore::openWritable() {
    const bool backedUp = backupIsCurrent(); // before opening makes a new log
    const bool restored = replaceLostFile();
    const Access access{options_.busyTimeout, options_.vfs};
    Contents contents = readChecked(path_, kOpenWritable, access);
    sqlite3* db = contents.db.get();
    if (sqlite3_db_readonly(db, "main") == 1) // SQLite falls back to reading a file it cannot write
        throw StoreError("the file cannot be written", false, SQLITE_READONLY, Cause::ReadOnly);
    lock_->recordLog(currentLogRecord()); // before this session writes a log of its own
    useLog(db);
    if (!contents.values)
        exec(db, kCreateSchema.c_str());
    db_ = std::make_unique<Connection>(std::move(contents.db));
    load(std::move(contents.values).value_or(Values{}));
    if (!restored && !backedUp) // a restored file is in the backups already
        backup();
    try {
        Db second = openFile(path_, SQLITE_OPEN_READWRITE, access);
        useLog(second.get());
        background_ = std::make_unique<Background>(std::move(second), path_, access);
    } catch (const StoreError& e) {
        report(StoreEvent::Kind::Warning, "cannot open a second connection to " + path_.string() + " (" + e.what() +
                                              "); the log is checkpointed inside frames");
    }
}

// Whether backup 1 holds what the file does: the last session ended with it, and nothing wrote to
// the file or its log after that.
bool SqliteStore::backupIsCurrent() const {
    std::error_code error;
    const auto backedUp = fs::last_write_time(backupPath(1), error);
    if (error)
        return false;
    for (const fs::path& file : {path_, withSuffix(path_, "-wal")}) {
        const auto written = fs::last_write_time(file, error);
        if (!error && written > backedUp)
            return false;
    }
    return true;
}

void SqliteStore::openReadOnly(const std::string& why, StoreEvent::Cause cause) {
    const Access access{options_.busyTimeout, options_.vfs};
    std::optional<Values> values;
    try {
        values = readChecked(path_.string(), SQLITE_OPEN_READONLY, access).values;
    } catch (const StoreError& e) {
        if (e.damage)
            throw;
        values = readUnwritable(path_, access);
    }
    load(std::move(values).value_or(Values{}));
    readOnly_ = true;
    const std::string reason = cause == Cause::ReadOnly ? "read-only: " + why : why;
    report(StoreEvent::Kind::NotSaving,
           "settings file " + path_.string() + " cannot be written (" + reason + "); progress is not being saved",
           cause);
}

bool SqliteStore::replaceLostFile() {
    if (!fileExists(path_)) {
        if (!hasBackups())
            return false; // the first start
        report(StoreEvent::Kind::Warning, "settings file " + path_.string() + " is missing although backups of it exist");
    } else {
        std::string problem;
        try {
            if (readChecked(path_, kOpenWritable, {options_.busyTimeout, options_.vfs}).values || !hasBackups())
                return false;
            problem = "it holds no settings although backups of it exist";
        } catch (const StoreError& e) {
            if (!e.damage)
                throw;
            problem = e.what();
        }
        if (!setAside(path_, problem))
            throw StoreError("it is damaged and could not be moved aside", false);
    }
    restoreNewestGoodBackup();
    return true;
}

void SqliteStore::restoreNewestGoodBackup() {
    const Access access{options_.busyTimeout, options_.vfs};
    for (int generation = 1; generation <= kBackupCount; ++generation) {
        const fs::path backupFile = backupPath(generation);
        if (!fileExists(backupFile))
            continue;
        std::optional<Contents> contents;
        try {
            contents = readChecked(backupFile, SQLITE_OPEN_READONLY, access);
            if (!contents->values)
                throw damaged("it holds no settings");
        } catch (const StoreError& e) {
            if (e.damage)
                setAside(backupFile, e.what());
            else
                report(StoreEvent::Kind::Warning, "cannot restore from backup " + backupFile.string() + ": " + e.what());
            continue;
        }
        // A good backup that cannot be put in place would fare no better with an older one.
        const fs::path copy = withSuffix(path_, ".copy");
        try {
            writeCopy(contents->db.get(), copy, access);
            // Else SQLite would replay it onto the restored file.
            setAsideLeftoverLog("the file it belonged to is gone");
            moveFile(copy, path_);
        } catch (const StoreError& e) {
            removeCopy(copy);
            const std::string why = e.cause == Cause::DiskFull ? "there is no room to restore it"
                                                               : std::string("it cannot be restored: ") + e.what();
            throw StoreError("backup " + backupFile.string() + " is good, but " + why, false, e.primary, e.cause);
        }
        options_.report({StoreEvent::Kind::Restored, backupFile, "restored settings from backup " + backupFile.string()});
        return;
    }
    report(StoreEvent::Kind::StartedEmpty, "found no good backup of " + path_.string() + "; starting with empty settings");
}

void SqliteStore::setAsideLeftoverLog(const std::string& why) {
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path leftover = withSuffix(path_, companion);
        if (!fileExists(leftover))
            continue;
        const fs::path target = withSuffix(leftover, ".stale-" + utcTimestamp());
        moveFile(leftover, target);
        report(StoreEvent::Kind::Warning,
               "moved the leftover " + leftover.string() + " (" + why + ") to " + target.string());
    }
}

bool SqliteStore::playFromNewestGoodBackup(const StoreError& why) {
    const Access access{options_.busyTimeout, options_.vfs};
    for (int generation = 1; generation <= kBackupCount; ++generation) {
        const fs::path backupFile = backupPath(generation);
        if (!fileExists(backupFile))
            continue;
        try {
            std::optional<Values> values = readChecked(backupFile, SQLITE_OPEN_READONLY, access).values;
            if (!values)
                throw damaged("it holds no settings");
            load(std::move(*values));
        } catch (const StoreError& e) {
            report(StoreEvent::Kind::Warning, "cannot play from backup " + backupFile.string() + ": " + e.what());
            continue;
        }
        options_.report({StoreEvent::Kind::FromBackup, backupFile,
                         "cannot use settings file " + path_.string() + " (" + why.what() + "); playing from backup " +
                             backupFile.string() + " without saving",
                         why.cause});
        return true;
    }
    return false;
}

bool SqliteStore::setAside(const fs::path& file, const std::string& reason) {
    const fs::path stamped = withSuffix(file, ".damaged-" + utcTimestamp());
    fs::path target = stamped;
    for (int n = 2; fileExists(target); ++n)
        target = withSuffix(stamped, "-" + std::to_string(n));
    const std::string problem = "settings file " + file.string() + " is damaged (" + reason + ")";
    try {
        moveFile(file, target);
        for (const char* companion : {"-wal", "-shm"})
            if (fileExists(withSuffix(file, companion)))
                moveFile(withSuffix(file, companion), withSuffix(target, companion));
    } catch (const StoreError& e) {
        report(StoreEvent::Kind::NotSaving, problem + " and could not be moved aside: " + e.what(), e.cause);
        return false;
    }
    options_.report({StoreEvent::Kind::SetAside, target, problem + "; moved it to " + target.string()});
    return true;
}

bool SqliteStore::hasBackups() const {
    for (int generation = 1; generation <= kBackupCount; ++generation)
        if (fileExists(backupPath(generation)))
            return true;
    return false;
}

fs::path SqliteStore::backupPath(int generation) const {
    return backupFile(path_, generation);
}

bool SqliteStore::backup() {
    if (!db_)
        return false;
    waitForBackgroundWork();
    try {
        rotateBackups(db_->db.get(), path_, {options_.busyTimeout, options_.vfs});
        committedSinceBackup_ = false;
        noteBackup(nullptr);
        return true;
    } catch (const StoreError& e) {
        noteBackup(&e);
        return false;
    }
}

fs::path SqliteStore::keptPath() const {
    return withSuffix(path_, ".kept");
}

bool SqliteStore::keepCopy() {
    if (!db_)
        return SettingsStore::keepCopy();
    commit();
    if (hasPendingWrites())
        return false; // the file does not hold what the game does
    waitForBackgroundWork();
    const fs::path copy = withSuffix(path_, ".kept-copy");
    try {
        quickCheck(db_->db.get());
        writeCopy(db_->db.get(), copy, {options_.busyTimeout, options_.vfs});
        moveFile(copy, keptPath());
        return true;
    } catch (const StoreError& e) {
        removeCopy(copy);
        report(StoreEvent::Kind::Warning, "could not keep a copy of " + path_.string() + ": " + e.what(), e.cause);
        return false;
    }
}

std::optional<Values> SqliteStore::keptCopy() const {
    if (SettingsStore::hasKeptCopy())
        return SettingsStore::keptCopy();
    if (!fileExists(keptPath()))
        return std::nullopt;
    try {
        std::optional<Values> values =
            readChecked(keptPath(), SQLITE_OPEN_READONLY, {options_.busyTimeout, options_.vfs}).values;
        if (!values)
            throw damaged("it holds no settings");
        return values;
    } catch (const StoreError& e) {
        report(StoreEvent::Kind::Warning, "cannot read the kept copy " + keptPath().string() + ": " + e.what());
        return std::nullopt;
    }
}

bool SqliteStore::hasKeptCopy() const {
    return SettingsStore::hasKeptCopy() || fileExists(keptPath());
}

void SqliteStore::dropKeptCopy() {
    SettingsStore::dropKeptCopy();
    if (db_)
        removeCopy(keptPath());
}

// One failed backup is for the log; the next failure in a row is the player's to hear, as a save
// that fails would be, and so is the backup that succeeds after it.
void SqliteStore::noteBackup(const StoreError* failure) {
    constexpr int kFailuresShown = 2;
    if (!failure) {
        if (backupFailures_ >= kFailuresShown)
            report(StoreEvent::Kind::BackingUpAgain, "backups of " + path_.string() + " are made again");
        backupFailures_ = 0;
        return;
    }
    ++backupFailures_;
    committedSinceBackup_ = true; // the close tries again
    if (backupFailures_ == kFailuresShown)
        report(StoreEvent::Kind::NotBackingUp,
               "backups of " + path_.string() + " keep failing (" + failure->what() +
                   "); the progress is saved, but not backed up",
               failure->cause);
    else
        report(StoreEvent::Kind::Warning, "could not back up " + path_.string() + ": " + failure->what(),
               failure->cause);
}

// Saving fails while a commit fails or while a sync of what was committed does; the player hears
// when it starts and when it ends.
void SqliteStore::noteSaving(bool& failing, const StoreError* failure, const char* verb) {
    const bool wasFailing = commitFailing_ || syncFailing_;
    failing = failure != nullptr;
    if (failure && !wasFailing)
        report(StoreEvent::Kind::NotSaving,
               std::string("could not ") + verb + " settings to " + path_.string() + " (" + failure->what() +
                   "); will try again",
               failure->cause);
    else if (wasFailing && !commitFailing_ && !syncFailing_)
        report(StoreEvent::Kind::SavingAgain, "settings are saved to " + path_.string() + " again");
}

void SqliteStore::waitForBackgroundWork() {
    if (background_)
        background_->waitIdle();
}

void SqliteStore::takeBackgroundOutcomes() {
    if (!background_)
        return;
    for (const Background::Outcome& outcome : background_->takeOutcomes()) {
        noteSync(outcome.syncFailure);
        if (outcome.job == Background::Job::Backup)
            noteBackup(outcome.backupFailure ? &*outcome.backupFailure : nullptr);
    }
}

// A checkpoint that meets a full disk leaves the commits in the log, which holds them; one that
// meets an I/O error (a sync that failed) may have left them off the disk.
void SqliteStore::noteSync(const std::optional<StoreError>& failure) {
    if (failure && failure->primary != SQLITE_IOERR)
        return;
    noteSaving(syncFailing_, failure ? &*failure : nullptr, "sync");
}

void SqliteStore::commit() {
    takeBackgroundOutcomes();
    if (!db_ || !hasPendingWrites())
        return;
    auto tryCommit = [this]() -> std::optional<StoreError> {
        std::unique_lock<std::mutex> alone;
        if (background_) alone = std::unique_lock(background_->writes);
        try {
            writePending(*db_);
            return std::nullopt;
        } catch (const StoreError& e) {
            if (!sqlite3_get_autocommit(db_->db.get()))
                sqlite3_exec(db_->db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            return e;
        }
    };
    std::optional<StoreError> error = tryCommit();
    if (error && (error->primary == SQLITE_FULL || error->primary == SQLITE_IOERR)) {
        checkpointNow(); // frees the log's space for the retry
        error = tryCommit();
    }
    noteSaving(commitFailing_, error ? &*error : nullptr, "save");
    if (error)
        return;
    pending_.clear();
    pendingDeleteAll_ = false;
    committedSinceBackup_ = true;
    lock_->recordLog(currentLogRecord());
    startBackgroundWork();
}

void SqliteStore::commitAndSync() {
    commit();
    if (db_)
        checkpointNow();
}

// Off the frame thread when there is one: a backup when due, else a checkpoint of a log past its
// threshold. The frame does the work itself only without that thread, or when the log hits its cap.
void SqliteStore::startBackgroundWork() {
    const bool backupDue = now() - lastBackup_ >= options_.backupInterval;
    if (backupDue && !background_) {
        lastBackup_ = now(); // a failed backup waits for the next interval rather than the next frame
        checkpointNow();
        backup();
        return;
    }
    if (backupDue && background_->start(Background::Job::Backup)) {
        lastBackup_ = now();
        committedSinceBackup_ = false; // true again should it fail
        return;
    }
    const int pages = db_->logPages;
    if (pages >= kLogCapPages || (pages >= kCheckpointPages && !background_))
        checkpointNow();
    else if (pages >= kCheckpointPages)
        background_->start(Background::Job::Checkpoint);
}

void SqliteStore::checkpointNow() {
    waitForBackgroundWork();
    takeBackgroundOutcomes(); // before this checkpoint's own outcome
    noteSync(checkpoint(db_->db.get(), SQLITE_CHECKPOINT_TRUNCATE));
    db_->logPages = 0;
}

void SqliteStore::writePending(Connection& connection) {
    run(connection.begin.get());
    if (pendingDeleteAll_)
        run(connection.eraseAll.get());
    for (const std::string& key : pending_) {
        const Value* value = find(key);
        sqlite3_stmt* statement = value ? connection.upsert.get() : connection.erase.get();
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            sqlite3_bind_text(statement, 2, kTypeNames[value->index()], -1, SQLITE_STATIC);
            bindValue(statement, 3, *value);
        }
        run(statement);
    }
    run(connection.commit.get());
}

// Recorded without a file too: such writes are unsaved, and the game says so when it ends.
void SqliteStore::changed(const std::string& key) {
    pending_.insert(key);
}

void SqliteStore::clearedAll() {
    pending_.clear();
    pendingDeleteAll_ = true;
}

} // namespace engine

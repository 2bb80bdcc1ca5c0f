#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/store/SqliteStore.h"
#include "tests/support/ScratchDir.h"

namespace store_test {

namespace fs = std::filesystem;

using testsupport::ScratchDir;

// Collects what a store reports instead of printing it.
struct Reports {
    std::vector<std::string> messages;
    std::vector<engine::StoreEvent> events;
    // The callback captures this, so the Reports object must stay in place and outlive every store
    // that uses these options.
    engine::SqliteStore::Options options() {
        engine::SqliteStore::Options o;
        o.report = [this](const engine::StoreEvent& event) {
            messages.push_back(event.message);
            events.push_back(event);
        };
        return o;
    }
};

inline std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file, so writing fewer bytes than before leaves no old tail.
inline void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

inline void setValue(engine::SettingsStore& store, const std::string& key, const engine::SettingsStore::Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // Anything that is neither int nor float goes to setString, so a new alternative in
            // Value needs its own branch here.
            if constexpr (std::is_same_v<T, int>)
                store.setInt(key, v);
            else if constexpr (std::is_same_v<T, float>)
                store.setFloat(key, v);
            else
                store.setString(key, v);
        },
        value);
}

// The files of a store as a kill would leave them, taken while the store is open (and its
// background work done): the file, its log and the lock file. Put back after the store closed,
// without the log index, they are what the next start finds after the kill.
class KilledSession {
public:
    explicit KilledSession(const fs::path& file) : file_(file) {
        for (const char* suffix : {"", "-wal", ".lock"})
            files_[suffix] = readBytes(file.string() + suffix);
    }
    void leave() const {
        for (const auto& [suffix, bytes] : files_)
            writeBytes(file_.string() + suffix, bytes);
        std::error_code ignored;
        fs::remove(file_.string() + "-shm", ignored);
    }
    const std::string& log() const { return files_.at("-wal"); }

private:
    fs::path file_;
    std::map<std::string, std::string> files_;
};

// A plain connection beside the store's own, to look at the file the way another process would.
class RawDb {
public:
    // The default flags leave out SQLITE_OPEN_CREATE, so a missing file throws instead of
    // appearing as an empty database.
    explicit RawDb(const fs::path& file, int flags = SQLITE_OPEN_READWRITE) {
        if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("cannot open ") + file.string());
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Every column of every row as text (NULL as "NULL"); stops at the first error.
    std::vector<std::vector<std::string>> query(const std::string& sql) {
        std::vector<std::vector<std::string>> rows;
        sqlite3_stmt* statement = nullptr;
        // SQL that fails to prepare gives an empty list, just like a query that finds no rows.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            return rows;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            auto& row = rows.emplace_back();
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                row.push_back(text ? text : "NULL");
            }
        }
        sqlite3_finalize(statement);
        return rows;
    }
    // Gives the first column of the first row. No row gives an empty string, while a NULL value
    // gives the text "NULL".
    std::string scalar(const std::string& sql) {
        auto rows = query(sql);
        return rows.empty() || rows[0].empty() ? "" : rows[0][0];
    }
    bool exec(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    sqlite3* db_ = nullptr;
};

} // namespace store_test

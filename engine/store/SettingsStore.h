#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// Persistent key-value settings, modelled on the mainstream engine's player preferences: a key holds
// one value of one type, and reading it as another type gives the default. Reads and writes work on
// memory; commit() is called at the end of each frame to make that frame's writes durable.
class SettingsStore {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    virtual ~SettingsStore() = default;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int getInt(std::string_view key, int def = 0) const;
    float getFloat(std::string_view key, float def = 0) const;
    std::string getString(std::string_view key, std::string_view def = "") const;
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // All keys in ascending order, and the typed value of one (null when absent; invalidated by the
    // next write), so that a caller can dump the whole store.
    std::vector<std::string> keys() const;
    const Value* find(std::string_view key) const;
    // Every value the store holds now, and every value replaced by the given ones (as writes the
    // next commit saves in one transaction).
    Values values() const { return values_; }
    void replaceAll(const Values& values);

    // One copy of every value set aside, to be brought back later (the progress a cloud restore
    // replaced); the next copy replaces it. The file store keeps it in a file beside its own, so
    // that it outlives the game; without a file it lives as long as the store. keepCopy is false
    // when the copy could not be kept, keptCopy empty when there is none that can be read.
    virtual bool keepCopy();
    virtual std::optional<Values> keptCopy() const;
    virtual bool hasKeptCopy() const { return kept_.has_value(); }
    virtual void dropKeptCopy() { kept_.reset(); }

    virtual void commit() = 0;
    // The last commit before quitting: commits, then waits until what is saved is on the disk, so
    // that a disk that does not keep it shows in hasUnsavedWrites().
    virtual void commitAndSync() { commit(); }
    // True while some write has not reached the file (after a failed commit, or with no file).
    virtual bool hasUnsavedWrites() const { return false; }

protected:
    SettingsStore() = default;
    // Replaces the contents without reporting changes: for loading what was already saved.
    void load(Values values) { values_ = std::move(values); }
    // The kept copy as it was saved, for a store that keeps it itself.
    void loadKeptCopy(Values copy) { kept_ = std::move(copy); }

private:
    void set(std::string_view key, Value value);
    // Told of every change (a write of the value a key already holds is none), so that a
    // persistent store knows what the frame has to save.
    virtual void changed(const std::string& /*key*/) {}
    virtual void clearedAll() {}

    Values values_;
    std::optional<Values> kept_;
};

// The store for tests and for running without a file.
class MemoryStore final : public SettingsStore {
public:
    MemoryStore() = default;
    // Starts with these values, as a replay's store starts with the recorded ones.
    explicit MemoryStore(Values values) { load(std::move(values)); }
    void commit() override {}
};

} // namespace engine

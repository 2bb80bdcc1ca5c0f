#ifdef __EMSCRIPTEN__

#include "engine/store/IndexedDbStore.h"

#include <emscripten.h>

#include <cstdint>
#include <cstring>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Bytes pass between the page and the store in one layout, little-endian: a list of records is a
// u32 count, then per record a u8 type (0 int, 1 float, 2 string), the u32 length and bytes of the
// key, then an i32, an f32, or the u32 length and bytes of the string. Keys and strings are any
// bytes; the database keeps them as strings of one character per byte.

// No destructuring in these bodies: the release build's JavaScript passes mangle it.
// clang-format off
EM_JS(int, anvil_store_status, (), {
    const store = Module['anvilStore'];
    if (!store) return 3;
    const status = ['open', 'in-use', 'unavailable'].indexOf(store.status);
    return status < 0 ? 3 : status;
});

// Readies one of the loader's texts or record lists to be copied out; its length in bytes, or -1
// for none. What: 0 the label, 1 why the store is unavailable, 2 its cause, 3 the records left
// aside, 4 the settings, 5 the kept copy, 6 why the last transaction failed, 7 its error's name.
EM_JS(int, anvil_store_take, (int what), {
    const store = Module['anvilStore'];
    function records(list) {
        const parts = [];
        let size = 4;
        const bytes = function (text) {
            const b = new Uint8Array(text.length);
            for (let i = 0; i < text.length; ++i) b[i] = text.charCodeAt(i);
            return b;
        };
        for (const record of list) {
            const k = bytes(record[0]);
            const v = record[1] === 2 ? bytes(record[2]) : null;
            parts.push({k: k, type: record[1], value: record[2], v: v});
            size += 1 + 4 + k.length + (v ? 4 + v.length : 4);
        }
        const out = new Uint8Array(size);
        const view = new DataView(out.buffer);
        let at = 0;
        view.setUint32(at, list.length, true); at += 4;
        for (const part of parts) {
            const k = part.k, type = part.type, value = part.value, v = part.v;
            view.setUint8(at, type); at += 1;
            view.setUint32(at, k.length, true); at += 4;
            out.set(k, at); at += k.length;
            if (type === 0) view.setInt32(at, value, true);
            else if (type === 1) view.setFloat32(at, value, true);
            else { view.setUint32(at, v.length, true); at += 4; out.set(v, at); at += v.length; continue; }
            at += 4;
        }
        return out;
    }
    const text = function (t) { return new TextEncoder().encode(t); };
    const failure = store.transaction && store.transaction.error;
    let out = null;
    switch (what) {
        case 0: out = text(store.label); break;
        case 1: out = text(store.reason); break;
        case 2: out = text(store.cause); break;
        case 3: out = text(store.skipped.join('\n')); break;
        case 4: out = records(store.settings); break;
        case 5: out = store.kept ? records(store.kept) : null; break;
        case 6: out = failure ? text(failure.message || String(failure)) : null; break;
        case 7: out = failure ? text(failure.name || "") : null; break;
    }
    store.out = out;
    return out ? out.length : -1;
});

EM_JS(void, anvil_store_copy_out, (std::uint8_t* to), {
    const store = Module['anvilStore'];
    HEAPU8.set(store.out, to);
    store.out = null;
});

// Starts the transaction of one commit. The batch: a u8 of flags (1 clear the settings first, 2 the
// kept copy changes, 4 it is there), the records to put, a u32 count of keys to delete with the
// u32 length and bytes of each, then with flags 2|4 the records of the kept copy. Returns false
// when the browser would not start it (the database was closed under the page).
EM_JS(bool, anvil_store_write, (const std::uint8_t* batch, int size), {
    const store = Module['anvilStore'];
    const bytes = HEAPU8.slice(batch, batch + size);
    const view = new DataView(bytes.buffer);
    let at = 0;
    const text = function () {
        const length = view.getUint32(at, true); at += 4;
        let t = "";
        for (let i = 0; i < length; ++i) t += String.fromCharCode(bytes[at + i]);
        at += length;
        return t;
    };
    const records = function () {
        const list = [];
        for (let n = view.getUint32((at += 4) - 4, true); n > 0; --n) {
            const type = view.getUint8(at); at += 1;
            const key = text();
            let value;
            if (type === 0) { value = view.getInt32(at, true); at += 4; }
            else if (type === 1) { value = view.getFloat32(at, true); at += 4; }
            else value = text();
            list.push([key, type, value]);
        }
        return list;
    };
    const flags = view.getUint8(at); at += 1;
    const puts = records();
    const deletes = [];
    for (let n = view.getUint32((at += 4) - 4, true); n > 0; --n) deletes.push(text());
    const kept = (flags & 6) === 6 ? records() : null;

    const outcome = {done: false, error: null};
    store.transaction = outcome;
    try {
        // Relaxed: complete once the browser has it, as a commit that survives the game's end but
        // not the machine's; a reload or closed tab keeps it either way.
        const transaction = store.db.transaction(['settings', 'kept'], 'readwrite', {durability: 'relaxed'});
        transaction.oncomplete = function () { outcome.done = true; };
        transaction.onabort = function () {
            outcome.done = true;
            outcome.error = transaction.error || new Error('the transaction was aborted');
        };
        const settings = transaction.objectStore('settings');
        if (flags & 1) settings.clear();
        for (const record of puts) settings.put({t: record[1], v: record[2]}, record[0]);
        for (const key of deletes) settings.delete(key);
        if (flags & 2) {
            if (kept) transaction.objectStore('kept').put(kept, 'copy');
            else transaction.objectStore('kept').delete('copy');
        }
        // Sent now rather than when the page's turn ends: the sooner the browser has it, the less a
        // closing tab can take.
        if (transaction.commit) transaction.commit();
        return true;
    } catch (e) {
        outcome.done = true;
        outcome.error = e;
        return false;
    }
});

// -1 without a transaction, 0 while one is in flight, 1 when it completed, 2 when it failed.
EM_JS(int, anvil_store_outcome, (), {
    const outcome = Module['anvilStore'].transaction;
    if (!outcome) return -1;
    if (!outcome.done) return 0;
    return outcome.error ? 2 : 1;
});

EM_JS(void, anvil_store_forget_outcome, (), { Module['anvilStore'].transaction = null; });
// clang-format on

namespace {

using Values = SettingsStore::Values;
using Value = SettingsStore::Value;

std::optional<std::vector<std::uint8_t>> takeBytes(int what) {
    const int size = anvil_store_take(what);
    if (size < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    anvil_store_copy_out(bytes.data());
    return bytes;
}

std::string takeText(int what) {
    const std::vector<std::uint8_t> bytes = takeBytes(what).value_or(std::vector<std::uint8_t>{});
    return {bytes.begin(), bytes.end()};
}

class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    Values records() {
        Values values;
        for (std::uint32_t n = number<std::uint32_t>(); n > 0; --n) {
            const auto type = number<std::uint8_t>();
            std::string key = text();
            if (type == 0)
                values.emplace(std::move(key), number<std::int32_t>());
            else if (type == 1)
                values.emplace(std::move(key), number<float>());
            else
                values.emplace(std::move(key), text());
        }
        return values;
    }

private:
    template <class T>
    T number() {
        T value;
        need(sizeof value);
        std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    std::string text() {
        const auto length = number<std::uint32_t>();
        need(length);
        std::string t(reinterpret_cast<const char*>(bytes_.data() + at_), length);
        at_ += length;
        return t;
    }
    void need(std::size_t size) const {
        if (bytes_.size() - at_ < size) throw std::runtime_error("the page handed over a short record list");
    }

    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_ = 0;
};

class Writer {
public:
    template <class T>
    void number(T value) {
        const auto* raw = reinterpret_cast<const std::uint8_t*>(&value);
        bytes.insert(bytes.end(), raw, raw + sizeof value);
    }
    void text(std::string_view t) {
        number(static_cast<std::uint32_t>(t.size()));
        bytes.insert(bytes.end(), t.begin(), t.end());
    }
    void record(const std::string& key, const Value& value) {
        number(static_cast<std::uint8_t>(value.index()));
        text(key);
        std::visit(
            [this](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    text(v);
                else
                    number(v);
            },
            value);
    }
    void records(const Values& values) {
        number(static_cast<std::uint32_t>(values.size()));
        for (const auto& [key, value] : values) record(key, value);
    }

    std::vector<std::uint8_t> bytes;
};

enum class Loaded { Open, InUse, Unavailable, NoLoader };

}  // namespace

IndexedDbStore::IndexedDbStore(Reporter reporter) : report_(std::move(reporter)) {
    if (!report_) report_ = [](const StoreEvent& event) { std::cerr << "anvil: " << event.message << '\n'; };
    const auto loaded = static_cast<Loaded>(anvil_store_status());
    label_ = loaded == Loaded::NoLoader ? "IndexedDB" : takeText(0);
    if (loaded == Loaded::InUse) throw StoreInUse(label_);
    if (loaded != Loaded::Open) {
        const std::string why = loaded == Loaded::NoLoader ? "the page did not load the store" : takeText(1);
        const auto cause = takeText(2) == "full" ? StoreEvent::Cause::DiskFull : StoreEvent::Cause::Other;
        report(StoreEvent::Kind::NotSaving,
               "the browser store " + label_ + " cannot be used (" + why + "); progress is not being saved", cause);
        return;
    }
    persistent_ = true;
    const std::string skipped = takeText(3);
    if (!skipped.empty())
        report(StoreEvent::Kind::Warning,
               "the browser store " + label_ + " holds records the game leaves alone: " + skipped);
    load(Reader(*takeBytes(4)).records());
    if (const auto copy = takeBytes(5)) loadKeptCopy(Reader(*copy).records());
}

IndexedDbStore::~IndexedDbStore() { commit(); }

bool IndexedDbStore::hasUnsavedWrites() const { return hasPendingWrites() || transactionInFlight_ || failing_; }

void IndexedDbStore::commit() {
    takeOutcome();
    if (!persistent_ || transactionInFlight_ || !hasPendingWrites()) return;
    startTransaction();
}

void IndexedDbStore::takeOutcome() {
    if (!transactionInFlight_) return;
    const int outcome = anvil_store_outcome();
    if (outcome == 0) return;
    transactionInFlight_ = false;
    if (outcome == 1) {
        inFlight_.clear();
        inFlightDeleteAll_ = inFlightKept_ = false;
        anvil_store_forget_outcome();
        noteSaving(nullptr, StoreEvent::Cause::Other);
        return;
    }
    const std::string why = takeText(6);
    const auto cause = takeText(7) == "QuotaExceededError" ? StoreEvent::Cause::DiskFull : StoreEvent::Cause::Other;
    anvil_store_forget_outcome();
    // Its writes go into the next transaction, with the values they hold by then.
    pending_.merge(inFlight_);
    inFlight_.clear();
    pendingDeleteAll_ = pendingDeleteAll_ || inFlightDeleteAll_;
    keptChanged_ = keptChanged_ || inFlightKept_;
    inFlightDeleteAll_ = inFlightKept_ = false;
    noteSaving(&why, cause);
}

void IndexedDbStore::startTransaction() {
    Writer batch;
    batch.number(static_cast<std::uint8_t>((pendingDeleteAll_ ? 1 : 0) | (keptChanged_ ? 2 : 0) | (hasKeptCopy() ? 4 : 0)));
    std::vector<const std::string*> deletes;
    Values puts;
    for (const std::string& key : pending_) {
        if (const Value* value = find(key))
            puts.emplace(key, *value);
        else
            deletes.push_back(&key);
    }
    batch.records(puts);
    batch.number(static_cast<std::uint32_t>(deletes.size()));
    for (const std::string* key : deletes) batch.text(*key);
    if (keptChanged_)
        if (const std::optional<Values> kept = keptCopy()) batch.records(*kept);

    inFlight_ = std::move(pending_);
    pending_.clear();
    inFlightDeleteAll_ = std::exchange(pendingDeleteAll_, false);
    inFlightKept_ = std::exchange(keptChanged_, false);
    transactionInFlight_ = true;
    if (!anvil_store_write(batch.bytes.data(), static_cast<int>(batch.bytes.size()))) takeOutcome();
}

bool IndexedDbStore::keepCopy() {
    // Without a database the copy lives as long as the page; a store that is failing to save could
    // not keep it beyond.
    if (persistent_ && failing_) return false;
    SettingsStore::keepCopy();
    keptChanged_ = persistent_;
    return true;
}

void IndexedDbStore::dropKeptCopy() {
    SettingsStore::dropKeptCopy();
    keptChanged_ = persistent_;
}

// Saving fails while transactions fail; the player hears when it starts and when it ends.
void IndexedDbStore::noteSaving(const std::string* failure, StoreEvent::Cause cause) {
    const bool wasFailing = std::exchange(failing_, failure != nullptr);
    if (failure && !wasFailing)
        report(StoreEvent::Kind::NotSaving,
               "could not save settings to " + label_ + " (" + *failure + "); will try again", cause);
    else if (!failure && wasFailing)
        report(StoreEvent::Kind::SavingAgain, "settings are saved to " + label_ + " again");
}

void IndexedDbStore::report(StoreEvent::Kind kind, const std::string& message, StoreEvent::Cause cause) const {
    report_({kind, label_, message, cause});
}

// Recorded without a database too: such writes are unsaved, and the game says so when it ends.
void IndexedDbStore::changed(const std::string& key) { pending_.insert(key); }

void IndexedDbStore::clearedAll() {
    pending_.clear();
    pendingDeleteAll_ = true;
}

}  // namespace engine

#endif

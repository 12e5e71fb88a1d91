#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

// How often a writer that has had work lately looks for more, and how long it stays that keen.
constexpr std::chrono::milliseconds kWriterLooksEvery{4};
constexpr std::chrono::milliseconds kWriterQuietAfter{500};

// How a value's type is written in the file's type column.
constexpr int kIntRow = 0;
constexpr int kFloatRow = 1;
constexpr int kStringRow = 2;

// No declared type on `value`: it keeps exactly what was bound (integer or text). Floats are stored
// as their bit pattern, so they come back to the bit.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT NOT NULL PRIMARY KEY, type INTEGER NOT NULL, value NOT NULL) "
    "WITHOUT ROWID";

// Runs a statement that returns one text row (the pragmas); `out` gets that text.
int queryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

bool step(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

void bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Binds type and value as parameters 2 and 3.
void bindValue(sqlite3_stmt* stmt, const PreferenceStore::Value& value) {
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(stmt, 2, kIntRow);
        sqlite3_bind_int64(stmt, 3, *i);
        return;
    }
    if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(stmt, 2, kFloatRow);
        sqlite3_bind_int64(stmt, 3, std::bit_cast<std::uint32_t>(*f));
        return;
    }
    sqlite3_bind_int(stmt, 2, kStringRow);
    bindText(stmt, 3, std::get<std::string>(value));
}

// A row of (key, type, value); empty when the type and the stored value do not fit together.
std::optional<PreferenceStore::Value> decodeValue(sqlite3_stmt* row) {
    int type = sqlite3_column_int(row, 1);
    int storage = sqlite3_column_type(row, 2);
    if (type == kStringRow && storage == SQLITE_TEXT) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
    }
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER || storage != SQLITE_INTEGER) return std::nullopt;
    sqlite3_int64 n = sqlite3_column_int64(row, 2);
    if (type == kIntRow && n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
        return static_cast<int>(n);
    }
    if (type == kFloatRow && n >= 0 && n <= std::numeric_limits<std::uint32_t>::max()) {
        return std::bit_cast<float>(static_cast<std::uint32_t>(n));
    }
    return std::nullopt;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool present(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

fs::path withSuffix(const fs::path& path, const std::string& suffix) {
    return fs::path(path.string() + suffix);
}

// "file:" and the path with the characters a URI gives a meaning to escaped.
std::string uriOf(const fs::path& path, bool immutable) {
    std::string uri = "file:";
    for (const unsigned char c : path.string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) uri += fmt::format("%{:02X}", c);
        else uri += static_cast<char>(c);
    }
    return immutable ? uri + "?immutable=1" : uri;
}

// The database and the companions SQLite keeps beside it; they always move together.
constexpr const char* kCompanions[] = {"", "-wal", "-shm"};

bool anyPresent(const fs::path& file) {
    for (const char* companion : kCompanions) {
        if (present(withSuffix(file, companion))) return true;
    }
    return false;
}

// prefs.sqlite3.corrupt-20261222T214500Z, with .1, .2 ... when that name is already taken.
fs::path asideName(const fs::path& file) {
    std::string base = file.string() + ".corrupt-" + utcStamp();
    fs::path candidate(base);
    for (int n = 1; anyPresent(candidate); ++n) candidate = base + "." + std::to_string(n);
    return candidate;
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(const fs::path& dataDir) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        logError("Preferences: cannot create the data directory {}: {}; preferences are kept in memory only",
                 dataDir.string(), ec.message());
        return;
    }
    switch (lock(dataDir / "prefs.sqlite3.lock")) {
        case LockResult::Locked: open(dataDir / "prefs.sqlite3"); return;
        case LockResult::ReadOnly: readOnly(dataDir / "prefs.sqlite3", "the data directory is read-only"); return;
        case LockResult::Failed: return;
    }
}

PreferenceStore::~PreferenceStore() {
    stopWriter();
    flush();
    closeDb();
    if (lockFd_ >= 0) ::close(lockFd_);
}

// One process at a time writes the file; a second running game gets an in-memory store instead.
// A directory the player cannot write to still has its saves read.
PreferenceStore::LockResult PreferenceStore::lock(const fs::path& lockFile) {
    lockFd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd_ < 0) {
        const int err = errno;
        if (err == EACCES || err == EROFS || err == EPERM) return LockResult::ReadOnly;
        logError("Preferences: cannot open the lock file {}: {}; preferences are kept in memory only",
                 lockFile.string(), std::generic_category().message(err));
        return LockResult::Failed;
    }
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return LockResult::Locked;
    int err = errno;
    ::close(lockFd_);
    lockFd_ = -1;
    if (err == EWOULDBLOCK) {
        logError("Preferences: another running instance holds {}; this one keeps its preferences in memory "
                 "only and saves nothing",
                 lockFile.string());
        return LockResult::Failed;
    }
    logError("Preferences: cannot lock {}: {}; preferences are kept in memory only", lockFile.string(),
             std::generic_category().message(err));
    return LockResult::Failed;
}

void PreferenceStore::open(const fs::path& file) {
    file_ = file;
    std::string why;
    OpenResult result = openDb(why);
    if (result == OpenResult::Damaged && present(file_)) {
        closeDb();
        values_.clear();
        if (!moveAside(why)) return;
        result = openDb(why);
    }
    if (result == OpenResult::Ok) return;
    closeDb();
    values_.clear();
    // Only damage moves a file aside; one that cannot be written (or opened) stays as it is.
    if (result == OpenResult::Failed) {
        readOnly(file_, why);
        return;
    }
    logError("Preferences: cannot use {}: {}; preferences are kept in memory only for this run", file_.string(),
             why);
}

// Reads the saves of a store that cannot be written, and keeps this run's changes in memory only.
void PreferenceStore::readOnly(const fs::path& file, const std::string& whyNotWritable) {
    file_ = file;
    std::string why;
    const bool read = present(file_) && readValues(why);
    closeDb();
    if (read) {
        logError("Preferences: cannot write {}: {}; its saves are read, but nothing of this run is saved",
                 file_.string(), whyNotWritable);
        return;
    }
    values_.clear();
    logError("Preferences: cannot use {}: {}{}; the file is left as it is and preferences are kept in memory "
             "only for this run",
             file_.string(), whyNotWritable, why.empty() ? std::string() : " (" + why + ")");
}

// A read-only connection; a WAL file with no shared-memory file beside it (and no right to create
// one) opens as immutable.
bool PreferenceStore::readValues(std::string& why) {
    const std::string uris[] = {uriOf(file_, false), uriOf(file_, true)};
    for (const std::string& uri : uris) {
        closeDb();
        values_.clear();
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
        int rc = sqlite3_open_v2(uri.c_str(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) {
            failure(rc, why);
            continue;
        }
        if (checkIntegrity(why) == OpenResult::Ok && load(why) == OpenResult::Ok) return true;
    }
    return false;
}

PreferenceStore::OpenResult PreferenceStore::openDb(std::string& why) {
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    // Closing normally folds the -wal file into the database and deletes it; a file that turns out
    // damaged must go aside exactly as it was found.
    if (rc == SQLITE_OK) rc = sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (rc != SQLITE_OK) return failure(rc, why);
    // SQLite opens a file it may only read without a word; every flush would then fail.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        why = "the file is read-only";
        return OpenResult::Failed;
    }
    OpenResult result = checkIntegrity(why);
    if (result == OpenResult::Ok) result = useWal(why);
    if (result == OpenResult::Ok) result = checkLayout(why);
    if (result == OpenResult::Ok) result = prepareStatements(why);
    if (result == OpenResult::Ok) result = load(why);
    if (result == OpenResult::Ok) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return result;
}

// Only SQLite's own verdict on the bytes counts as damage; a file that cannot be opened (no
// permission, a directory in its place) is not.
PreferenceStore::OpenResult PreferenceStore::failure(int rc, std::string& why) const {
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    const int err = db_ ? sqlite3_system_errno(db_) : 0;
    if (err != 0) why += ": " + std::generic_category().message(err);
    int primary = rc & 0xff;
    bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    return damaged ? OpenResult::Damaged : OpenResult::Failed;
}

PreferenceStore::OpenResult PreferenceStore::checkIntegrity(std::string& why) {
    std::string text;
    int rc = queryText(db_, "PRAGMA integrity_check", text);
    if (rc != SQLITE_OK) return failure(rc, why);
    if (text == "ok") return OpenResult::Ok;
    std::replace(text.begin(), text.end(), '\n', ' ');
    why = "integrity check failed: " + text;
    return OpenResult::Damaged;
}

// WAL with synchronous=NORMAL: a commit is one append without waiting for the disk, and a killed
// process never loses or corrupts a committed transaction.
PreferenceStore::OpenResult PreferenceStore::useWal(std::string& why) {
    std::string mode;
    int rc = queryText(db_, "PRAGMA journal_mode=WAL", mode);
    if (rc == SQLITE_OK && mode != "wal") {
        why = "cannot switch to WAL mode";
        return OpenResult::Failed;
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? OpenResult::Ok : failure(rc, why);
}

// A new file gets the table; an existing one must hold exactly ours.
PreferenceStore::OpenResult PreferenceStore::checkLayout(std::string& why) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", -1, &stmt,
                                nullptr);
    std::string columns;
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        columns += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        columns += sqlite3_column_int(stmt, 1) ? "* " : " ";
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return failure(rc, why);
    if (columns == "key* type value ") return OpenResult::Ok;
    if (!columns.empty()) {
        why = "wrong table layout (prefs columns: " + columns + ")";
        return OpenResult::Damaged;
    }
    std::string tables;
    rc = queryText(db_, "SELECT count(*) FROM sqlite_schema", tables);
    if (rc == SQLITE_OK && tables != "0") {
        why = "wrong table layout (no prefs table)";
        return OpenResult::Damaged;
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? OpenResult::Ok : failure(rc, why);
}

PreferenceStore::OpenResult PreferenceStore::prepareStatements(std::string& why) {
    struct Statement {
        sqlite3_stmt** stmt;
        const char* sql;
    };
    const Statement statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&erase_, "DELETE FROM prefs WHERE key = ?1"},
        {&eraseAll_, "DELETE FROM prefs"},
    };
    for (const Statement& s : statements) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
            why = sqlite3_errmsg(db_);
            return OpenResult::Failed;
        }
    }
    return OpenResult::Ok;
}

PreferenceStore::OpenResult PreferenceStore::load(std::string& why) {
    sqlite3_stmt* row = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &row, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(row)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        std::string key(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        std::optional<Value> value = decodeValue(row);
        if (!value) {
            logWarning("Preferences: {} holds an unreadable value for key '{}'; it reads as absent",
                       file_.string(), key);
            continue;
        }
        values_.insert_or_assign(std::move(key), std::move(*value));
    }
    sqlite3_finalize(row);
    return rc == SQLITE_DONE ? OpenResult::Ok : failure(rc, why);
}

// Renames the damaged file (and its companions) so the player's data stays on disk for recovery.
bool PreferenceStore::moveAside(const std::string& why) {
    fs::path aside = asideName(file_);
    for (const char* companion : kCompanions) {
        fs::path from = withSuffix(file_, companion);
        if (!present(from)) continue;
        std::error_code ec;
        fs::rename(from, withSuffix(aside, companion), ec);
        if (ec) {
            logError("Preferences: {} is damaged ({}) and cannot be moved aside: {}; preferences are kept in "
                     "memory only for this run",
                     from.string(), why, ec.message());
            return false;
        }
    }
    logError("Preferences: {} is damaged ({}); moved it aside to {} and starting with empty preferences",
             file_.string(), why, aside.string());
    return true;
}

void PreferenceStore::closeDb() {
    for (sqlite3_stmt** stmt : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &eraseAll_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

int PreferenceStore::getInt(const std::string& key, int absent) const {
    auto it = values_.find(key);
    if (it == values_.end()) return absent;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : absent;
}

float PreferenceStore::getFloat(const std::string& key, float absent) const {
    auto it = values_.find(key);
    if (it == values_.end()) return absent;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : absent;
}

std::string PreferenceStore::getString(const std::string& key, const std::string& absent) const {
    auto it = values_.find(key);
    if (it == values_.end()) return absent;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : absent;
}

bool PreferenceStore::hasKey(const std::string& key) const { return values_.contains(key); }

std::optional<PreferenceStore::Type> PreferenceStore::typeOf(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // Type lists the kinds in the order of Value's alternatives.
    return static_cast<Type>(it->second.index());
}

void PreferenceStore::setInt(const std::string& key, int value) { set(key, value); }

void PreferenceStore::setFloat(const std::string& key, float value) { set(key, value); }

void PreferenceStore::setString(const std::string& key, const std::string& value) { set(key, value); }

void PreferenceStore::set(const std::string& key, Value v) {
    values_.insert_or_assign(key, v);
    pending_.keys.insert_or_assign(key, std::move(v));
}

void PreferenceStore::deleteKey(const std::string& key) {
    if (values_.erase(key) == 0) return;
    pending_.keys.insert_or_assign(key, std::nullopt);
}

void PreferenceStore::deleteAll() {
    values_.clear();
    pending_.keys.clear();
    pending_.clearAll = true;
}

bool PreferenceStore::dirty() const {
    if (!pending_.empty()) return true;
    std::lock_guard lock(mutex_);
    return unwritten_.has_value();
}

void PreferenceStore::flush() {
    {
        // The connection is the writer's while it writes: wait until it has nothing left.
        std::unique_lock lock(mutex_);
        if (handed_) wake_.notify_one();
        idle_.wait(lock, [this] { return !handed_ && !writing_; });
    }
    takeBackUnwritten();
    if (pending_.empty()) return;
    Changes changes = std::exchange(pending_, Changes{});
    if (db_ && !write(changes)) {
        layUnder(pending_, std::move(changes));
    }
}

void PreferenceStore::flushInBackground() {
    bool wake = false;
    if (!db_) {
        pending_ = Changes{};
        return;
    }
    takeBackUnwritten();
    if (pending_.empty()) return;
    Changes changes = std::exchange(pending_, Changes{});
    {
        std::lock_guard lock(mutex_);
        // Not yet taken by the writer: it goes with these, in one transaction.
        if (handed_) layUnder(changes, std::move(*handed_));
        handed_ = std::move(changes);
        if (!writer_.joinable()) writer_ = std::thread([this] { writerLoop(); });
        wake = writerAsleep_;
    }
    if (wake) wake_.notify_one();
}

// While the game changes something every frame (riding burns fuel every step) the writer looks for
// changes every few milliseconds, so handing them over costs the frame no wake-up of a thread.
// After a quiet spell it sleeps until a frame wakes it.
void PreferenceStore::writerLoop() {
    std::unique_lock lock(mutex_);
    auto lastChange = std::chrono::steady_clock::now();
    const auto ready = [this] { return stopping_ || handed_; };
    while (true) {
        if (!ready()) {
            if (std::chrono::steady_clock::now() - lastChange < kWriterQuietAfter) {
                wake_.wait_for(lock, kWriterLooksEvery, ready);
            } else {
                writerAsleep_ = true;
                wake_.wait(lock, ready);
                writerAsleep_ = false;
            }
            continue;
        }
        if (!handed_) return;
        lastChange = std::chrono::steady_clock::now();
        Changes changes = std::move(*handed_);
        handed_.reset();
        writing_ = true;
        lock.unlock();
        const bool written = write(changes);
        lock.lock();
        writing_ = false;
        if (!written) {
            if (unwritten_) layUnder(changes, std::move(*unwritten_));
            unwritten_ = std::move(changes);
        }
        idle_.notify_all();
    }
}

void PreferenceStore::stopWriter() {
    if (!writer_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

void PreferenceStore::takeBackUnwritten() {
    std::optional<Changes> back;
    {
        std::lock_guard lock(mutex_);
        back.swap(unwritten_);
    }
    if (back) layUnder(pending_, std::move(*back));
}

void PreferenceStore::layUnder(Changes& newer, Changes&& older) {
    if (newer.clearAll) return;
    newer.clearAll = older.clearAll;
    newer.keys.merge(older.keys);  // keeps newer's value where both have a key
}

bool PreferenceStore::write(const Changes& changes) {
    bool ok = step(begin_) && (!changes.clearAll || step(eraseAll_));
    for (auto it = changes.keys.begin(); ok && it != changes.keys.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_stmt* stmt = value ? upsert_ : erase_;
        bindText(stmt, 1, key);
        if (value) bindValue(stmt, *value);
        ok = step(stmt);
    }
    ok = ok && step(commit_);
    if (!ok) {
        std::string why = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) step(rollback_);
        if (!flushFailing_) {
            logError("Preferences: cannot write {}: {}; the changes stay in memory and are written again later",
                     file_.string(), why);
        }
        flushFailing_ = true;
        return false;
    }
    if (flushFailing_) logInfo("Preferences: {} written again", file_.string());
    flushFailing_ = false;
    return true;
}

}  // namespace engine

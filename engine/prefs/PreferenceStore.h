#pragma once
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The persistent key-value store. Reads and writes touch memory only; flush() writes every change
// since the last flush to <dir>/prefs.sqlite3 (WAL mode) in one transaction. flushInBackground()
// hands the same changes to the store's writer thread instead, so the frame that ends with it never
// waits for the file; changes it could not write come back as pending. A file that is not a
// database or fails its integrity check is moved aside, never deleted; the store then starts empty.
// A file or directory that cannot be written is read and left as it is; nothing is saved then.
class PreferenceStore {
public:
    enum class Type { Int, Float, String };
    using Value = std::variant<int, float, std::string>;

    // A store that lives in memory only (tests, a second running instance).
    PreferenceStore();
    // Opens (or creates) the store file in `dataDir`.
    explicit PreferenceStore(const std::filesystem::path& dataDir);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Absent, or written with another type: the default.
    int getInt(const std::string& key, int absent = 0) const;
    float getFloat(const std::string& key, float absent = 0.0f) const;
    std::string getString(const std::string& key, const std::string& absent = "") const;
    bool hasKey(const std::string& key) const;
    std::optional<Type> typeOf(const std::string& key) const;

    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes what changed since the last flush, after what the writer thread still holds; nothing
    // when nothing changed.
    void flush();
    // The same one transaction, written by the writer thread; returns at once.
    void flushInBackground();
    bool dirty() const;
    bool persistent() const { return db_ != nullptr; }
    const std::map<std::string, Value, std::less<>>& values() const { return values_; }

private:
    enum class OpenResult { Ok, Damaged, Failed };
    enum class LockResult { Locked, ReadOnly, Failed };

    void open(const std::filesystem::path& file);
    LockResult lock(const std::filesystem::path& lockFile);
    void readOnly(const std::filesystem::path& file, const std::string& whyNotWritable);
    bool readValues(std::string& why);
    OpenResult openDb(std::string& why);
    OpenResult failure(int rc, std::string& why) const;
    OpenResult checkIntegrity(std::string& why);
    OpenResult useWal(std::string& why);
    OpenResult checkLayout(std::string& why);
    OpenResult prepareStatements(std::string& why);
    OpenResult load(std::string& why);
    bool moveAside(const std::string& why);
    void closeDb();
    // Keys changed since a flush (an empty optional marks a delete), after a clear of every key.
    struct Changes {
        std::map<std::string, std::optional<Value>, std::less<>> keys;
        bool clearAll = false;
        bool empty() const { return keys.empty() && !clearAll; }
    };
    // Puts `older` under `newer`: the newer value of a key wins, and a newer clear drops the older.
    static void layUnder(Changes& newer, Changes&& older);
    // One transaction; a failure is rolled back and logged once until a write goes through again.
    bool write(const Changes& changes);
    void writerLoop();
    void stopWriter();
    // Takes back, under the changes made since, what the writer could not write.
    void takeBackUnwritten();
    void set(const std::string& key, Value v);

    std::map<std::string, Value, std::less<>> values_;
    Changes pending_;
    // With the writer: what waits for it, whether it is writing, and what it could not write.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Changes> handed_;
    bool writing_ = false;
    std::optional<Changes> unwritten_;
    bool stopping_ = false;
    bool writerAsleep_ = false;
    std::thread writer_;
    // A failing flush is logged once, not every frame, until a flush goes through again.
    bool flushFailing_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    int lockFd_ = -1;
    std::filesystem::path file_;
};

}  // namespace engine

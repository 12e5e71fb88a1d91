/*
 * Exercises a store that keeps typed preferences in memory and saves them to a sqlite file. Every
 * test has a temporary directory of its own; many write through one PreferenceStore, let its
 * destructor flush at the end of a scope, and open another on the same directory to see what
 * reached the disk. FileReader watches the file over a separate connection, and LogCapture shows
 * what was reported. Parameterised suites cover damaged files, stores that cannot be written and
 * flushes that fail, and the last test kills a child process in the middle of its flushes.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <regex>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Type = PreferenceStore::Type;

// A file that cannot be opened gives an empty string rather than an error, so callers that expect
// content see a mismatch.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before a store opens it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A second connection to the store's file, the way another tool would look at it.
class FileReader {
public:
    // Opening would create a missing file, so tests make a reader after a store has written its
    // file.
    explicit FileReader(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~FileReader() { sqlite3_close(db_); }

    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    // Changes whenever another connection commits to the file.
    long long dataVersion() { return number("PRAGMA data_version", "").value_or(-1); }

    std::optional<long long> value(const std::string& key) {
        return number("SELECT value FROM prefs WHERE key = ?1", key);
    }

private:
    std::optional<long long> number(const char* sql, const std::string& key) {
        sqlite3_stmt* stmt = nullptr;
        std::optional<long long> result;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) return result;
        if (sqlite3_bind_parameter_count(stmt) > 0) {
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(stmt) == SQLITE_ROW) result = sqlite3_column_int64(stmt, 0);
        // An unfinalised statement would keep its read open and make sqlite3_close refuse to close
        // the connection.
        sqlite3_finalize(stmt);
        return result;
    }

    sqlite3* db_ = nullptr;
};

// A sqlite file made with `sql`, as bytes.
std::string sqliteFile(const fs::path& scratch, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(scratch.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    // Closed before the bytes are read, so that everything the SQL wrote is in the file.
    sqlite3_close(db);
    std::string bytes = readBytes(scratch);
    fs::remove(scratch);
    return bytes;
}

// Has to match the stamp the store puts in the names of files it moves aside: time 0 gives
// 19700101T000000Z.
std::string utcStamp(std::time_t when) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Takes from this thread the power to pass over file permissions (tests run as root have it), so
// the store meets the permissions a player's game meets; given back when it goes.
class WithoutPermissionOverride {
public:
    WithoutPermissionOverride() {
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        // Only the effective set is cleared. The permitted set stays as it was, which is what
        // allows the destructor to raise the capabilities again.
        lowered[0].effective = lowered[1].effective = 0;
        syscall(SYS_capset, &header_, lowered);
    }
    ~WithoutPermissionOverride() { syscall(SYS_capset, &header_, saved_); }

private:
    // Version 3 of the interface spreads the capability bits over two structs, hence the arrays of
    // two. Process id 0 means the calling thread.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kickstand-prefs-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so afterwards the string holds the name of
        // the new directory.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path file() const { return dir_ / "prefs.sqlite3"; }

    std::vector<fs::path> movedAside() const {
        // The whole name must match: prefs.sqlite3.corrupt-19700101T000000Z counts, with or
        // without a number such as .1 after it, but its -wal companion does not. One damaged
        // database is thus one entry.
        static const std::regex name(R"(prefs\.sqlite3\.corrupt-\d{8}T\d{6}Z(\.\d+)?)");
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
        }
        return found;
    }

    fs::path dir_;
};

TEST_F(PreferenceStoreTest, AbsentKeysReadAsZeroOrTheGivenDefault) {
    // Made without a directory, the store has no file and lives in memory only.
    PreferenceStore store;
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.getInt("best lap"), 0);
    EXPECT_EQ(store.getInt("best lap", -3), -3);
    EXPECT_EQ(store.getFloat("best time"), 0.0f);
    EXPECT_EQ(store.getFloat("best time", 99.5f), 99.5f);
    EXPECT_EQ(store.getString("rider"), "");
    EXPECT_EQ(store.getString("rider", "nobody"), "nobody");
    EXPECT_FALSE(store.hasKey("rider"));
    EXPECT_EQ(store.typeOf("rider"), std::nullopt);

    // Deleting a key that is not there changes nothing, so it must not leave anything to flush.
    store.deleteKey("rider");
    EXPECT_FALSE(store.dirty());
}

// Each key reads back only as the type it was last written with, also after reopening the file.
TEST_F(PreferenceStoreTest, ReadingWithAnotherTypeReadsAsAbsent) {
    const std::vector<std::pair<std::string, Type>> keys = {
        {"int", Type::Int}, {"float", Type::Float}, {"string", Type::String}, {"retyped", Type::String}};
    auto expectTyped = [&](const PreferenceStore& store) {
        for (const auto& [key, type] : keys) {
            SCOPED_TRACE(key);
            EXPECT_TRUE(store.hasKey(key));
            EXPECT_EQ(store.typeOf(key), type);
            // Each key is read through all three getters; the defaults differ from the stored
            // values, so a value converted from another type would show.
            EXPECT_EQ(store.getInt(key, -5), type == Type::Int ? 42 : -5);
            EXPECT_EQ(store.getFloat(key, -5.0f), type == Type::Float ? 0.25f : -5.0f);
            EXPECT_EQ(store.getString(key, "none"), type == Type::String ? "text" : "none");
        }
    };
    {
        PreferenceStore store(dir_);
        store.setInt("int", 42);
        store.setFloat("float", 0.25f);
        store.setString("string", "text");
        store.setFloat("retyped", 42.0f);
        // The float is in the file before the key becomes a string, so the later write has to
        // replace the type in the existing row as well as the value.
        store.flush();
        store.setString("retyped", "text");
        expectTyped(store);
    }
    PreferenceStore reopened(dir_);
    expectTyped(reopened);
}

// The destructor's flush alone must carry everything to disk, and nothing in a key or value may
// change the SQL that writes it.
TEST_F(PreferenceStoreTest, ValuesSurviveReopeningBitExactly) {
    const float floats[] = {0.0f,
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            -std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(),
                            0.1f,
                            1.0f / 3.0f};
    const int ints[] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), -1, 0};
    // The length is given because the constructor would otherwise stop at the zero byte; 3 + 1 + 6
    // characters make 10.
    const std::string strings[] = {"", "Fahrer \xE2\x9C\x93", std::string("nul\0inside", 10),
                                   "'); DROP TABLE prefs; --"};
    // None of these folders exists yet, so the store must create the whole path.
    const fs::path nested = dir_ / "not" / "yet" / "there";
    {
        PreferenceStore store(nested);
        ASSERT_TRUE(store.persistent());
        for (std::size_t i = 0; i < std::size(floats); ++i) store.setFloat("float " + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < std::size(ints); ++i) store.setInt("int '" + std::to_string(i) + "\"", ints[i]);
        for (std::size_t i = 0; i < std::size(strings); ++i) store.setString(strings[i] + "key", strings[i]);
    }
    PreferenceStore reopened(nested);
    // Twelve floats, four ints and four strings make 20 keys; a lost, merged or additional row
    // would change the count.
    EXPECT_EQ(reopened.values().size(), std::size(floats) + std::size(ints) + std::size(strings));
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        // Compared as bits because NaN is not equal to itself and -0.0 equals 0.0. The default
        // 7.0f is not among the values, so a missing key cannot pass.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(reopened.getFloat("float " + std::to_string(i), 7.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << "float " << i;
    }
    for (std::size_t i = 0; i < std::size(ints); ++i) {
        EXPECT_EQ(reopened.getInt("int '" + std::to_string(i) + "\"", 7), ints[i]);
    }
    for (const std::string& s : strings) EXPECT_EQ(reopened.getString(s + "key", "absent"), s);
}

TEST_F(PreferenceStoreTest, FlushWritesOnlyWhenSomethingChanged) {
    PreferenceStore store(dir_);
    store.setInt("lap", 1);
    store.flush();
    FileReader reader(file());
    long long version = reader.dataVersion();
    ASSERT_EQ(reader.value("lap"), 1);

    store.flush();
    // Deleting a key that was never stored must not cause a commit either.
    store.deleteKey("never written");
    store.flush();
    EXPECT_EQ(reader.dataVersion(), version);

    // Four writes to one key before a flush leave a single pending value, 5; the steps between
    // never reach the file.
    for (int step = 2; step <= 5; ++step) store.setInt("lap", step);
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(reader.value("lap"), 1) << "a write reached the file before the flush";
    EXPECT_EQ(reader.dataVersion(), version);

    store.flush();
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(reader.value("lap"), 5);
    version = reader.dataVersion();
    store.flush();
    EXPECT_EQ(reader.dataVersion(), version);
}

TEST_F(PreferenceStoreTest, DeletesPersist) {
    {
        PreferenceStore store(dir_);
        store.setInt("a", 1);
        store.setInt("b", 2);
        store.setInt("c", 3);
        store.flush();
        // Not flushed here, so the deletion has to be carried to disk by the destructor.
        store.deleteKey("a");
    }
    {
        PreferenceStore store(dir_);
        EXPECT_FALSE(store.hasKey("a"));
        EXPECT_EQ(store.getInt("b"), 2);
        EXPECT_EQ(store.getInt("c"), 3);
        store.setInt("d", 4);
        // Flushed so that b, c and d are rows in the file; the clearing below must then remove
        // them from disk, not just from memory.
        store.flush();
        // Clearing and writing again in the same frame keeps only the new key.
        store.deleteAll();
        store.setInt("e", 5);
        EXPECT_EQ(store.values().size(), 1u);
    }
    PreferenceStore store(dir_);
    EXPECT_EQ(store.values().size(), 1u);
    EXPECT_EQ(store.getInt("e"), 5);
}

// A row whose value does not fit its type costs that key only, not the rest of the file.
TEST_F(PreferenceStoreTest, UnreadableRowsReadAsAbsentAndKeepTheRest) {
    {
        PreferenceStore store(dir_);
        store.setInt("kept", 7);
    }
    {
        FileReader reader(file());
        // The columns are key, type and value. 1099511627776 is 2 to the 40th, too wide for a
        // 32-bit int, and 'float as real' is refused because a float row is not stored as a REAL.
        // Type 9 belongs to no known type.
        ASSERT_TRUE(reader.exec("INSERT INTO prefs VALUES('text as float', 1, 'fast'), "
                                "('int too wide', 0, 1099511627776), ('unknown type', 9, 3), "
                                "('float as real', 1, 0.5)"));
    }
    LogCapture log;
    PreferenceStore store(dir_);
    EXPECT_EQ(store.getInt("kept"), 7);
    // The refused rows must not be listed as keys, so only "kept" is left.
    EXPECT_EQ(store.values().size(), 1u);
    for (const char* key : {"text as float", "int too wide", "unknown type", "float as real"}) {
        EXPECT_TRUE(log.contains(LogLevel::Warning, std::string("'") + key + "'")) << key;
    }
    EXPECT_TRUE(movedAside().empty());
}

// One way to damage a file. The function may work inside dir but must clean up after itself, as
// the test counts files there afterwards.
struct DamagedFile {
    const char* name;
    std::function<std::string(const fs::path& dir)> bytes;
};

// GoogleTest finds this by argument lookup and prints the name for the parameter instead of its
// raw bytes.
void PrintTo(const DamagedFile& damage, std::ostream* out) { *out << damage.name; }

class DamagedFileTest : public PreferenceStoreTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedFileTest, IsMovedAsideAndTheStoreStartsEmpty) {
    // Made before the damaged file is put in place, since some makers build a real database in the
    // same directory first.
    const std::string original = GetParam().bytes(dir_);
    const std::string staleWal = "left over from the damaged file";
    writeBytes(file(), original);
    // A write-ahead log belongs to its database. Left behind, it would sit next to the new file,
    // so it must move along under the matching name.
    writeBytes(dir_ / "prefs.sqlite3-wal", staleWal);
    {
        LogCapture log;
        PreferenceStore store(dir_);
        EXPECT_TRUE(log.contains(LogLevel::Error, file().string() + " is damaged"));
        EXPECT_TRUE(store.persistent());
        EXPECT_TRUE(store.values().empty());
        store.setInt("fresh", 1);
    }
    std::vector<fs::path> aside = movedAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), original);
    EXPECT_EQ(readBytes(aside[0].string() + "-wal"), staleWal);

    LogCapture log;
    // The second opening proves that the replacement is a sound database: no error, the value is
    // there, and nothing more was moved aside.
    PreferenceStore reopened(dir_);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(reopened.getInt("fresh"), 1);
    EXPECT_EQ(movedAside().size(), 1u);
}

std::string damagedPages(const fs::path& dir) {
    {
        PreferenceStore store(dir / "scratch");
        // 300 values of 40 characters are at least 12000 bytes, so the file is long enough for the
        // overwrite at offset 4096.
        for (int i = 0; i < 300; ++i) store.setString("key " + std::to_string(i), std::string(40, 'x'));
    }
    // Read after the store has closed, when the changes are in the main file and no longer in its
    // log.
    std::string bytes = readBytes(dir / "scratch" / "prefs.sqlite3");
    fs::remove_all(dir / "scratch");
    // With sqlite's default page size, byte 4096 starts the second page. The header in the first
    // page stays whole, so the file still looks like a database and the damage shows only once its
    // pages are read.
    bytes.replace(4096, 200, std::string(200, '\xA5'));
    return bytes;
}

// The cases go from bytes that are no database, through a database with broken pages, to intact
// sqlite files without the expected table or columns. All of them must be treated alike.
INSTANTIATE_TEST_SUITE_P(
    PreferenceStore, DamagedFileTest,
    ::testing::Values(
        DamagedFile{"NotADatabase", [](const fs::path&) { return std::string(5000, 'g'); }},
        DamagedFile{"DamagedPages", damagedPages},
        DamagedFile{"ForeignTableLayout",
                    [](const fs::path& dir) {
                        return sqliteFile(dir / "scratch.db", "CREATE TABLE prefs(name TEXT, score REAL); "
                                                              "INSERT INTO prefs VALUES('a', 1)");
                    }},
        DamagedFile{"OtherTablesOnly",
                    [](const fs::path& dir) { return sqliteFile(dir / "scratch.db", "CREATE TABLE scores(x)"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, MovingAsideNeverOverwritesAnEarlierDamagedFile) {
    // Earlier damaged files under every name this second (or the next) could produce.
    std::vector<std::pair<fs::path, std::string>> earlier;
    std::time_t now = std::time(nullptr);
    // Three names are taken, for now and the next two seconds, so the store meets an occupied name
    // even if the clock ticks before it opens the file.
    for (std::time_t t = now; t <= now + 2; ++t) {
        fs::path name = file().string() + ".corrupt-" + utcStamp(t);
        earlier.emplace_back(name, "earlier " + std::to_string(t));
        writeBytes(name, earlier.back().second);
    }
    writeBytes(file(), "not a database, take two");
    { PreferenceStore store(dir_); }

    for (const auto& [name, bytes] : earlier) EXPECT_EQ(readBytes(name), bytes) << name;
    std::vector<fs::path> aside = movedAside();
    // Three earlier files and the new one make four. With its plain name taken, the new one has to
    // get a number at the end.
    ASSERT_EQ(aside.size(), earlier.size() + 1);
    bool found = false;
    // Found by content, because the number the store picked is not the point here.
    for (const fs::path& path : aside) found = found || readBytes(path) == "not a database, take two";
    EXPECT_TRUE(found);
}

TEST_F(PreferenceStoreTest, SecondInstanceOnTheSameDirectoryRunsInMemory) {
    {
        PreferenceStore first(dir_);
        ASSERT_TRUE(first.persistent());
        first.setInt("owner", 1);
        first.flush();

        LogCapture log;
        // The first store is still open and holds the directory, so the second may neither read
        // its values nor write to its file.
        PreferenceStore second(dir_);
        EXPECT_FALSE(second.persistent());
        EXPECT_TRUE(log.contains(LogLevel::Error, "another running instance"));
        EXPECT_FALSE(second.hasKey("owner"));
        second.setInt("owner", 2);
        // Without a file a flush has nowhere to write, but it still clears the pending state;
        // otherwise the store would stay dirty for good.
        second.flush();
        EXPECT_FALSE(second.dirty());
        EXPECT_EQ(second.getInt("owner"), 2);
    }
    PreferenceStore after(dir_);
    EXPECT_TRUE(after.persistent());
    // The first instance's value is kept; the 2 lived only in the second one's memory and is gone
    // with it.
    EXPECT_EQ(after.getInt("owner"), 1);
}

TEST_F(PreferenceStoreTest, UnusableDataDirectoryRunsInMemory) {
    // A folder cannot be created below a plain file, whatever permissions the user has, so this
    // fails for root as well.
    writeBytes(dir_ / "plain file", "");
    LogCapture log;
    PreferenceStore store(dir_ / "plain file" / "data");
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(log.contains(LogLevel::Error, (dir_ / "plain file" / "data").string()));
    store.setInt("coins", 3);
    EXPECT_EQ(store.getInt("coins"), 3);
}

struct Unwritable {
    const char* name;
    // Makes the saved store in `dir` unusable in some way; returns whether its saves can still be read.
    std::function<bool(const fs::path& dir)> apply;
};

void PrintTo(const Unwritable& u, std::ostream* out) { *out << u.name; }

class UnwritableStoreTest : public PreferenceStoreTest, public ::testing::WithParamInterface<Unwritable> {
protected:
    // The permissions come back before the base class deletes the directory, which could fail
    // without them. The directory goes first because the file is reached through it.
    void TearDown() override {
        fs::permissions(dir_, fs::perms::owner_all);
        std::error_code ec;
        fs::permissions(file(), fs::perms::owner_all, ec);
        PreferenceStoreTest::TearDown();
    }
};

// Only damage moves a save aside: a store that cannot be written (or read) is left exactly as it
// is, named with the reason, and whatever can be read of it is shown.
TEST_P(UnwritableStoreTest, IsLeftInPlaceAndReadWhereItCanBe) {
    {
        PreferenceStore store(dir_);
        store.setInt("totalCash", 5000);
        store.setString("rider", "Sam");
    }
    const bool readable = GetParam().apply(dir_);
    // Read before the permission override is dropped, so a process running as root can still see
    // the bytes of the file without permissions.
    const std::string before = fs::is_regular_file(file()) ? readBytes(file()) : std::string();
    {
        // Declared first and so destroyed last: the store also closes, with its final flush, under
        // the player's permissions.
        WithoutPermissionOverride player;
        LogCapture log;
        PreferenceStore store(dir_);
        EXPECT_FALSE(store.persistent());
        EXPECT_TRUE(log.contains(LogLevel::Error, file().string())) << "the error names the file";
        EXPECT_FALSE(log.contains("damaged"));
        // A store that can be read shows its saves even though it is not persistent; otherwise the
        // keys read as absent.
        EXPECT_EQ(store.getInt("totalCash"), readable ? 5000 : 0);
        EXPECT_EQ(store.getString("rider"), readable ? "Sam" : "");
        // Changes still work for the session, in memory, and the comparison below shows that they
        // did not touch the file.
        store.setInt("totalCash", 7);
        store.flush();
        EXPECT_EQ(store.getInt("totalCash"), 7);
    }
    EXPECT_TRUE(movedAside().empty());
    // There is nothing to compare when a directory stands in for the file, or when this user could
    // not read it.
    if (!before.empty()) {
        EXPECT_EQ(readBytes(file()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PreferenceStore, UnwritableStoreTest,
    ::testing::Values(Unwritable{"FileWithoutPermissions",
                                 [](const fs::path& dir) {
                                     fs::permissions(dir / "prefs.sqlite3", fs::perms::none);
                                     return false;
                                 }},
                      Unwritable{"ReadOnlyFile",
                                 [](const fs::path& dir) {
                                     fs::permissions(dir / "prefs.sqlite3", fs::perms::owner_read);
                                     return true;
                                 }},
                      Unwritable{"ReadOnlyDirectory",
                                 [](const fs::path& dir) {
                                     // With the lock file left in place, the store could open it
                                     // without needing to create anything. Removing it makes the
                                     // store meet the read-only directory at that step too.
                                     fs::remove(dir / "prefs.sqlite3.lock");
                                     // Read and execute let files be listed and opened, but none
                                     // can be created, and sqlite needs to create its own side
                                     // files.
                                     fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
                                     return true;
                                 }},
                      Unwritable{"DirectoryInPlaceOfTheFile",
                                 [](const fs::path& dir) {
                                     fs::remove(dir / "prefs.sqlite3");
                                     fs::create_directory(dir / "prefs.sqlite3");
                                     return false;
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// A way to make writes fail and its undoing. start runs after the first successful flush, when the
// file and its log exist; both get the other connection, which holds the lock or changes the
// schema.
struct WriteFailure {
    const char* name;
    std::function<void(const fs::path& file, FileReader& other)> start;
    std::function<void(FileReader& other)> stop;
};

void PrintTo(const WriteFailure& failure, std::ostream* out) { *out << failure.name; }

class FailedFlushTest : public PreferenceStoreTest, public ::testing::WithParamInterface<WriteFailure> {};

// A flush that cannot write keeps every change in memory and pending, and a later flush writes it.
TEST_P(FailedFlushTest, KeepsChangesPendingUntilALaterFlushSucceeds) {
    PreferenceStore store(dir_);
    store.setInt("coins", 1);
    // Puts coins = 1 in the file, the value that must still be there after the failed flushes.
    store.flush();
    FileReader other(file());

    LogCapture log;
    GetParam().start(file(), other);
    store.setInt("coins", 2);
    // More than the file has room for when the disk is full.
    store.setString("garage", std::string(256 * 1024, 'b'));
    store.flush();
    // Changed again between two failing flushes: the pending value must become 3, and the 2 that
    // could not be written must not come back later.
    store.setInt("coins", 3);
    store.flush();
    GetParam().stop(other);

    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.getInt("coins"), 3);
    EXPECT_EQ(log.count(LogLevel::Error), 1) << "a failing flush is reported once, not every frame";
    EXPECT_TRUE(log.contains(LogLevel::Error, file().string()));
    // Neither failed flush may leave a part of its changes in the file.
    EXPECT_EQ(other.value("coins"), 1);

    store.flush();
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(other.value("coins"), 3);
}

// The frame hands its changes to the writer thread: frame after frame they reach the file in their
// order, and what the writer cannot write comes back as pending, reported once, written later.
TEST_F(PreferenceStoreTest, BackgroundFlushesReachTheFileInOrderAndComeBackWhenTheyFail) {
    PreferenceStore store(dir_);
    store.setInt("coins", 1);
    store.flush();
    FileReader other(file());
    for (int frame = 2; frame <= 60; ++frame) {
        store.setInt("coins", frame);
        store.setInt("lap", frame);
        store.flushInBackground();
    }
    // The deletion follows 59 frames that set the same key, so lap is absent at the end only if
    // the batches are written in the order they were handed over.
    store.deleteKey("lap");
    store.flushInBackground();
    // Once handed to the writer the changes no longer count as pending, whether or not they are on
    // disk yet.
    EXPECT_FALSE(store.dirty());
    // Has to wait for the writer's batches; otherwise the reader could look at the file too early.
    store.flush();
    EXPECT_EQ(other.value("coins"), 60);
    EXPECT_EQ(other.value("lap"), std::nullopt);

    LogCapture log;
    // Takes sqlite's write lock on the other connection, so the store's commits fail until the
    // COMMIT below.
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
    store.setInt("coins", 61);
    store.flushInBackground();
    store.setInt("lap", 1);
    store.flushInBackground();
    store.flush();
    // The failed changes to coins and lap are pending again, although both had been handed over.
    EXPECT_TRUE(store.dirty());
    ASSERT_TRUE(other.exec("COMMIT"));
    // Two background flushes and one direct flush fail for the same cause, yet one error is
    // logged.
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_EQ(other.value("coins"), 60);

    store.flushInBackground();
    store.flush();
    EXPECT_FALSE(store.dirty());
    // Both values come from failed batches and are written without being set again.
    EXPECT_EQ(other.value("coins"), 61);
    EXPECT_EQ(other.value("lap"), 1);
}

// The file size limit in force before DiskFull lowers it.
rlimit fileSizeLimit;

INSTANTIATE_TEST_SUITE_P(
    PreferenceStore, FailedFlushTest,
    ::testing::Values(
        WriteFailure{"FileLockedByAnotherWriter",
                     [](const fs::path&, FileReader& other) { ASSERT_TRUE(other.exec("BEGIN IMMEDIATE")); },
                     [](FileReader& other) { ASSERT_TRUE(other.exec("COMMIT")); }},
        // A statement failing inside the transaction: unless it is rolled back, every later flush fails.
        WriteFailure{"StatementFailsMidTransaction",
                     [](const fs::path&, FileReader& other) {
                         // RAISE(ABORT) undoes the failing statement but leaves the transaction
                         // open, so the store has to roll back itself.
                         ASSERT_TRUE(other.exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs "
                                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
                     },
                     [](FileReader& other) { ASSERT_TRUE(other.exec("DROP TRIGGER refuse")); }},
        // The process may not grow its files past their current size: what a full disk looks like.
        WriteFailure{"DiskFull",
                     [](const fs::path& file, FileReader&) {
                         // Growing a file past the limit raises SIGXFSZ, which ends the process by
                         // default. When it is ignored, the write just fails with an error.
                         signal(SIGXFSZ, SIG_IGN);
                         // Kept outside the lambdas because stop needs the old limit and shares no
                         // other state with start.
                         getrlimit(RLIMIT_FSIZE, &fileSizeLimit);
                         rlimit full = fileSizeLimit;
                         // The limit is the present size of the write-ahead log, so it cannot
                         // grow. Only the soft limit is lowered; the hard one stays, which allows
                         // stop to raise it again.
                         full.rlim_cur = fs::file_size(file.string() + "-wal");
                         ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
                     },
                     [](FileReader&) {
                         ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &fileSizeLimit), 0);
                         signal(SIGXFSZ, SIG_DFL);
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// A child process writes and flushes frame after frame and is killed in the middle; every frame it
// reported flushed must be in the file, whole, and the file must open without being moved aside.
TEST_F(PreferenceStoreTest, KillDuringFlushesLosesNothingCommitted) {
    // Each frame changes 34 keys in one flush: the frame number, the label and 32 splits. A frame
    // written in part would leave them disagreeing.
    constexpr int kSplitsPerFrame = 32;
    auto split = [](int i) { return "split " + std::to_string(i); };
    // The pause lets the kill land at an arbitrary point of a flush rather than right after a report.
    for (int pauseMicros : {0, 70, 130, 290, 610, 1000, 2300}) {
        SCOPED_TRACE(pauseMicros);
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            // Opened after the fork, as a sqlite connection must not be carried from parent to
            // child. The frame count goes on from what the previous round left in the same
            // directory.
            PreferenceStore store(dir_);
            int frame = store.getInt("frame");
            for (int i = 0; i < 1000000; ++i) {
                ++frame;
                store.setInt("frame", frame);
                for (int k = 0; k < kSplitsPerFrame; ++k) store.setFloat(split(k), static_cast<float>(frame) * 0.5f);
                store.setString("label", "frame " + std::to_string(frame));
                store.flush();
                // _exit skips the destructors and the test framework's own cleanup in the child.
                // Codes 2 and 3 tell a failed flush from a failed report in the parent's message.
                if (!store.persistent() || store.dirty()) _exit(2);
                // Reported only after the flush returned, so every number the parent reads stands
                // for a frame that should be on disk.
                if (write(pipeFds[1], &frame, sizeof frame) != sizeof frame) _exit(3);
            }
            _exit(0);
        }
        // The parent must give up its copy of the writing end, or read would never see the end of
        // the pipe after the child dies.
        close(pipeFds[1]);
        int lastReported = 0;
        int reports = 0;
        int frame = 0;
        while (read(pipeFds[0], &frame, sizeof frame) == sizeof frame) {
            lastReported = frame;
            // Only the 20th report triggers the kill. The loop then goes on reading, so that
            // reports already in the pipe still raise lastReported before the end of file.
            if (++reports != 20) continue;
            usleep(static_cast<useconds_t>(pauseMicros));
            kill(child, SIGKILL);
        }
        close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // An exit by itself would mean that the store failed or the frames ran out, and then no
        // kill was tested.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with status " << status;

        LogCapture log;
        PreferenceStore store(dir_);
        EXPECT_EQ(log.count(LogLevel::Error), 0);
        EXPECT_TRUE(movedAside().empty());
        int stored = store.getInt("frame");
        EXPECT_GE(stored, lastReported);
        // The kill can fall between a flush and its report, so the file may be one frame ahead:
        // after a last report of 40 it may hold 40 or 41.
        EXPECT_LE(stored, lastReported + 1) << "more frames than the child could have flushed";
        for (int k = 0; k < kSplitsPerFrame; ++k) {
            // All the splits must belong to the stored frame: if that is 40, each one reads 20.0.
            EXPECT_EQ(store.getFloat(split(k)), static_cast<float>(stored) * 0.5f) << split(k);
        }
        EXPECT_EQ(store.getString("label"), "frame " + std::to_string(stored));
    }
}

}  // namespace
}  // namespace engine

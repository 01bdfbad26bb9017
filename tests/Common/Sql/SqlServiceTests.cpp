/*
 * Runs the SQL service against real SQLite files in a temporary folder and checks what it stores,
 * selects, refuses and recovers. Two record types with compile-time mappings give the tables; a
 * test usually creates a table, inserts records and reads them back through a query. Where the
 * service's own reading would not prove enough, a test closes it or leaves it open on purpose and
 * looks at the file through the SQLite C API or the file system. The recovery tests write damaged
 * files first and then open them through the service.
 */
#include "Common/Sql/SqlException.h"
#include "Common/Sql/SqlService.h"
#include "Support/TempDir.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace Companion {
namespace {

using Platform::DateTime;
using Platform::DateTimeKind;
using testing::HasSubstr;

// A text key and a time, for the tests of time storage, conditions and awkward text.
struct CacheMeta {
    std::string Key;
    DateTime LastAccessTimeUtc;

    // The initializer of a static member sees only what is declared above it, so the mapping has
    // to follow the fields it points to.
    static constexpr auto SqlMapping =
        SqlTable<CacheMeta>("ImageCacheMetas", SqlPrimaryKey("Key", &CacheMeta::Key),
                            SqlColumn("LastAccessTimeUtc", &CacheMeta::LastAccessTimeUtc));
};

// Covers integer, text, floating-point and boolean columns. The tests fill it by position, as in
// Score{1, "one", 1.5, true}, so the order of the fields matters to them.
struct Score {
    std::int64_t Id = 0;
    std::string Name;
    double Value = 0;
    bool Active = false;

    static constexpr auto SqlMapping =
        SqlTable<Score>("Scores", SqlPrimaryKey("Id", &Score::Id), SqlColumn("Name", &Score::Name),
                        SqlColumn("Value", &Score::Value), SqlColumn("Active", &Score::Active));

    // Compares every field, so one comparison of lists checks whole rows and their order.
    bool operator==(const Score&) const = default;
};

class SqlServiceTest : public testing::Test {
protected:
    std::filesystem::path DatabaseFile() const { return _folder.Path() / "database.db"; }

    // GoogleTest makes a new fixture for each test, so no database carries over. The folder also
    // outlives the services, which are locals of the test bodies.
    Testing::TempDir _folder;
};

TEST_F(SqlServiceTest, CreatingTableAgainKeepsItsRowsAcrossReopening) {
    {
        // The scope closes the first service, so the rows read below come from the file and not
        // from an open connection.
        SqlService sql(_folder.Path());
        sql.CreateTable<Score>();
        sql.Insert(Score{1, "one", 1.5, true});
        // The second call finds the table with a row in it and must leave that row alone.
        sql.CreateTable<Score>();
        sql.Insert(Score{2, "two", 2.5, false});
    }
    SqlService sql(_folder.Path());
    sql.CreateTable<Score>();

    EXPECT_EQ(sql.Table<Score>().ToList(),
              (std::vector<Score>{{1, "one", 1.5, true}, {2, "two", 2.5, false}}));
}

TEST_F(SqlServiceTest, DateTimeIsStoredAsIntegerTicksAndReadBackUnchanged) {
    // Both ends of the range, the epoch and an ordinary time. The 9 ticks added to the ordinary
    // one make it a value that the calendar arguments alone do not give, so rounding on the way
    // would show.
    const std::vector<std::int64_t> cases = {
        DateTime::MinTicks, DateTime::UnixEpochTicks,
        DateTime(2026, 12, 27, 15, 4, 5, 678, DateTimeKind::Utc).Ticks() + 9, DateTime::MaxTicks};
    {
        SqlService sql(_folder.Path());
        sql.CreateTable<CacheMeta>();
        for (std::int64_t ticks : cases) {
            // The key is the tick count in decimal, so each row carries the value expected of its
            // other column; the raw check below relies on this.
            sql.Insert(CacheMeta{std::to_string(ticks), DateTime(ticks, DateTimeKind::Utc)});
        }
        for (std::int64_t ticks : cases) {
            auto row = sql.Table<CacheMeta>()
                           .Where(SqlField<&CacheMeta::Key> == std::to_string(ticks))
                           .FirstOrDefault();
            ASSERT_TRUE(row.has_value()) << ticks;
            EXPECT_EQ(row->LastAccessTimeUtc.Ticks(), ticks);
            // An integer column has no room for the kind, so it has to be restored on reading.
            EXPECT_EQ(row->LastAccessTimeUtc.Kind(), DateTimeKind::Utc);
        }
    }

    // The column holds the tick count itself, not a text form.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(DatabaseFile().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // The length −1 makes SQLite read the statement up to its terminating null. typeof reports the
    // storage class of each value, which a declared column type alone does not settle.
    ASSERT_EQ(sqlite3_prepare_v2(
                  raw, "SELECT Key, typeof(LastAccessTimeUtc), LastAccessTimeUtc FROM ImageCacheMetas", -1,
                  &statement, nullptr),
              SQLITE_OK);
    // Counted so that an empty result cannot pass: the loop's checks would simply not run.
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++rows;
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)), "integer");
        EXPECT_EQ(std::to_string(sqlite3_column_int64(statement, 2)),
                  reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(statement);
    sqlite3_close(raw);
    EXPECT_EQ(rows, static_cast<int>(cases.size()));
}

TEST_F(SqlServiceTest, UpdateAndDeleteTouchOnlyTheRowWithTheRecordsKey) {
    SqlService sql(_folder.Path());
    sql.CreateTable<Score>();
    sql.Insert(Score{1, "one", 1, true});
    sql.Insert(Score{2, "two", 2, true});
    sql.Insert(Score{3, "three", 3, true});

    sql.Update(Score{2, "second", 20, false});
    // Only the key counts for a delete: the name "ignored" differs from the stored "three", and
    // the row still goes.
    sql.Delete(Score{3, "ignored", 0, false});
    // No row has the key 9. Neither call throws, and the update does not add the row.
    sql.Update(Score{9, "missing", 0, false});
    sql.Delete(Score{9, "missing", 0, false});

    EXPECT_EQ(sql.Table<Score>().ToList(),
              (std::vector<Score>{{1, "one", 1, true}, {2, "second", 20, false}}));
}

TEST_F(SqlServiceTest, ConditionsSelectMatchingRows) {
    SqlService sql(_folder.Path());
    sql.CreateTable<CacheMeta>();
    // The row "exact" has this very time, so <= and >= must take it and > must not.
    const DateTime limit(2026, 1, 11, DateTimeKind::Utc);
    sql.Insert(CacheMeta{"old", DateTime(2026, 1, 1, DateTimeKind::Utc)});
    sql.Insert(CacheMeta{"exact", limit});
    sql.Insert(CacheMeta{"fresh", DateTime(2026, 1, 12, DateTimeKind::Utc)});

    // Reduces a query to its keys in the order of the result, which the comparisons below also
    // check.
    auto keys = [&](TableQuery<CacheMeta> query) {
        std::vector<std::string> result;
        for (const auto& row : query.ToList()) {
            result.push_back(row.Key);
        }
        return result;
    };
    using Keys = std::vector<std::string>;
    EXPECT_EQ(keys(sql.Table<CacheMeta>().Where(SqlField<&CacheMeta::LastAccessTimeUtc> <= limit)),
              (Keys{"old", "exact"}));
    EXPECT_EQ(keys(sql.Table<CacheMeta>().Where(SqlField<&CacheMeta::LastAccessTimeUtc> > limit)),
              (Keys{"fresh"}));
    // Conditions are joined by AND: the first leaves "exact" and "fresh", the second takes "fresh"
    // away.
    EXPECT_EQ(keys(sql.Table<CacheMeta>()
                       .Where(SqlField<&CacheMeta::LastAccessTimeUtc> >= limit)
                       .Where(SqlField<&CacheMeta::Key> != "fresh")),
              (Keys{"exact"}));
    // With no matching row the result is an empty optional and not a default record.
    EXPECT_FALSE(
        sql.Table<CacheMeta>().Where(SqlField<&CacheMeta::Key> == "absent").FirstOrDefault().has_value());
}

TEST_F(SqlServiceTest, TextFromOutsideIsStoredAsDataNeverAsSql) {
    SqlService sql(_folder.Path());
    sql.CreateTable<CacheMeta>();
    // The first two keys hold quotes that would end a literal if the text were pasted into a
    // statement, the first followed by a DROP of this very table. The last one is not ASCII.
    const std::vector<std::string> keys = {"x'); DROP TABLE ImageCacheMetas; --", "\" OR 1=1 --", "", "ключ"};
    for (const auto& key : keys) {
        sql.Insert(CacheMeta{key, DateTime(1, DateTimeKind::Utc)});
    }
    for (const auto& key : keys) {
        // The key passes through a condition here, so the text is tried in a query as well as in
        // an insert.
        auto row = sql.Table<CacheMeta>().Where(SqlField<&CacheMeta::Key> == key).FirstOrDefault();
        ASSERT_TRUE(row.has_value()) << key;
        EXPECT_EQ(row->Key, key);
    }
    // The count shows that the table is still there and that each key made exactly one row.
    EXPECT_EQ(sql.Table<CacheMeta>().ToList().size(), keys.size());
}

TEST_F(SqlServiceTest, DuplicateKeyThrowsSqliteErrorAndLeavesServiceUsableFromAnotherThread) {
    SqlService sql(_folder.Path());
    sql.CreateTable<Score>();
    sql.Insert(Score{1, "first", 1, true});

    try {
        sql.Insert(Score{1, "again", 2, false});
        FAIL() << "a second row with the same key was accepted";
    } catch (const SqlException& error) {
        // This is an extended result code. The primary code SQLITE_CONSTRAINT would not tell a
        // primary key from other constraints.
        EXPECT_EQ(error.ResultCode(), SQLITE_CONSTRAINT_PRIMARYKEY);
        EXPECT_THAT(error.what(), HasSubstr("UNIQUE constraint failed: Scores.Id"));
    }

    // A lock still held after the failed insert would block this thread, and the join with it.
    std::thread other([&] { sql.Insert(Score{2, "second", 2, false}); });
    other.join();
    EXPECT_EQ(sql.Table<Score>().ToList(),
              (std::vector<Score>{{1, "first", 1, true}, {2, "second", 2, false}}));
}

TEST_F(SqlServiceTest, CallsFromSeveralThreadsAreSerialised) {
    // Six threads of 40 rows give 240 rows. Ids are thread · 40 + row, so thread 2 has 80 to 119
    // and no two threads meet on a key.
    constexpr int threadCount = 6;
    constexpr int rowsPerThread = 40;
    SqlService sql(_folder.Path());
    sql.CreateTable<Score>();

    std::vector<std::thread> threads;
    // One element per thread, so the counts need no lock. They are compared after the joins.
    std::vector<int> mismatches(threadCount, 0);
    for (int thread = 0; thread < threadCount; ++thread) {
        // The thread number is captured by value because the loop variable changes while the
        // threads run.
        threads.emplace_back([&sql, &mismatches, thread] {
            for (int row = 0; row < rowsPerThread; ++row) {
                Score score{thread * rowsPerThread + row, "thread " + std::to_string(thread), 0.0, true};
                sql.Insert(score);
                score.Value = row;
                sql.Update(score);
                auto stored = sql.Table<Score>().Where(SqlField<&Score::Id> == score.Id).FirstOrDefault();
                // An empty optional is unequal to the score as well, so a row that was not found
                // counts as a mismatch.
                mismatches[thread] += stored != score ? 1 : 0;
                // The result is not used. The query walks rows of the other threads while they are
                // writing.
                sql.Table<Score>().Where(SqlField<&Score::Active> == true).ToList();
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }

    EXPECT_EQ(mismatches, std::vector<int>(threadCount, 0));
    EXPECT_EQ(sql.Table<Score>().ToList().size(), static_cast<std::size_t>(threadCount * rowsPerThread));
}

TEST_F(SqlServiceTest, FileThatIsNotADatabaseGivesClearErrorAndCanBeReplaced) {
    // Bytes without the header that a SQLite file starts with.
    const std::string garbage(8192, '\x5a');
    std::ofstream(DatabaseFile(), std::ios::binary) << garbage;

    try {
        // The constructor itself must throw; waiting until the first statement would reach FAIL.
        SqlService sql(_folder.Path());
        FAIL() << "garbage was opened as a database";
    } catch (const SqlException& error) {
        EXPECT_EQ(error.ResultCode(), SQLITE_NOTADB);
        EXPECT_THAT(error.what(), HasSubstr("file is not a database"));
        EXPECT_THAT(error.what(), HasSubstr(DatabaseFile().string()));
    }
    std::ifstream stored(DatabaseFile(), std::ios::binary);
    // The refused file has to keep its content byte for byte, so that opening it destroys nothing.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stored), {}), garbage);

    std::filesystem::remove(DatabaseFile());
    SqlService sql(_folder.Path());
    sql.CreateTable<CacheMeta>();
    EXPECT_TRUE(sql.Table<CacheMeta>().ToList().empty());
}

TEST_F(SqlServiceTest, OpeningDamagedFileSetsItAsideKeepsItAndStartsEmpty) {
    const auto read = [](const std::filesystem::path& file) {
        std::ifstream stream(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), {});
    };
    const std::string garbage(8192, '\x5a');
    std::ofstream(DatabaseFile(), std::ios::binary) << garbage;
    // The first name for a file set aside is taken, so the damaged file must get the suffix .1 and
    // this one must keep its text.
    std::ofstream(_folder.Path() / "database.db.corrupt", std::ios::binary) << "earlier";

    SqlService::OpenResult opened = SqlService::OpenOrSetAside(_folder.Path());
    ASSERT_TRUE(opened.SetAside.has_value());
    EXPECT_EQ(opened.SetAside->filename(), "database.db.corrupt.1");
    EXPECT_EQ(read(*opened.SetAside), garbage);
    EXPECT_EQ(read(_folder.Path() / "database.db.corrupt"), "earlier");
    opened.Service->CreateTable<CacheMeta>();
    EXPECT_TRUE(opened.Service->Table<CacheMeta>().ToList().empty());

    // A sound file is opened as it is.
    opened.Service->Insert(CacheMeta{"kept", DateTime(2026, 1, 2, 3, 4, 5, DateTimeKind::Utc)});
    // Closes the first service before the same file is opened again.
    opened.Service.reset();
    SqlService::OpenResult again = SqlService::OpenOrSetAside(_folder.Path());
    EXPECT_FALSE(again.SetAside.has_value());
    EXPECT_EQ(again.Service->Table<CacheMeta>().ToList().size(), 1U);
}

// Asks over a read-only connection of its own. The write-ahead mode is recorded in the database
// file, so a second connection sees what the service has set. The callback gets the address of
// mode as its first argument and writes the answer there.
std::string JournalMode(const std::filesystem::path& file) {
    sqlite3* connection = nullptr;
    sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
    std::string mode;
    sqlite3_exec(
        connection, "PRAGMA journal_mode",
        [](void* result, int, char** values, char**) {
            *static_cast<std::string*>(result) = values[0] != nullptr ? values[0] : "";
            // Any other value would make sqlite3_exec stop with SQLITE_ABORT.
            return 0;
        },
        &mode, nullptr);
    sqlite3_close(connection);
    return mode;
}

TEST_F(SqlServiceTest, UsesWriteAheadLogging) {
    SqlService sql(_folder.Path());
    sql.CreateTable<Score>();
    sql.Insert(Score{1, "one", 1, true});
    EXPECT_EQ(JournalMode(DatabaseFile()), "wal");
}

// A crash leaves the database with a write-ahead log not yet folded in; the
// log's end may be torn. The next start opens it with every commit before
// the tear, or starts afresh when the file itself is damaged.
TEST_F(SqlServiceTest, CrashWithATornWriteAheadLogKeepsTheCommitsBeforeTheTear) {
    struct Case {
        const char* Name;
        // Bytes cut from the end of the log; -1 overwrites its header.
        int Cut;
        // Rows expected after the restart. Each insert is a commit of its own, so losing the last
        // frame costs one row of three.
        std::size_t Rows;
    };
    const std::vector<Case> cases{
        {"whole log", 0, 3},
        {"last frame torn", 100, 2},
        {"log header damaged", -1, 0},
    };
    for (const Case& testCase : cases) {
        Testing::TempDir live;
        Testing::TempDir crashed;
        {
            SqlService sql(live.Path());
            sql.CreateTable<Score>();
            for (std::int64_t id = 1; id <= 3; ++id) {
                sql.Insert(Score{id, "row", 1, true});
            }
            // Copied while open: what a killed process leaves behind.
            for (const char* name : {"database.db", "database.db-wal"}) {
                // Both files are copied before the scope ends: closing the last connection would
                // fold the log into the database and delete it.
                std::filesystem::copy_file(live.Path() / name, crashed.Path() / name,
                                           std::filesystem::copy_options::overwrite_existing);
            }
        }
        const std::filesystem::path log = crashed.Path() / "database.db-wal";
        if (testCase.Cut > 0) {
            // A cut of 100 bytes leaves the last frame incomplete, so the commit it belongs to no
            // longer counts.
            std::filesystem::resize_file(log, std::filesystem::file_size(log) - testCase.Cut);
        } else if (testCase.Cut < 0) {
            // Opening with in and out together keeps the rest of the log; out alone would empty
            // it. The 32 bytes written are exactly the length of the log's header.
            std::fstream stream(log, std::ios::in | std::ios::out | std::ios::binary);
            stream.write(std::string(32, '\x5a').data(), 32);
        }
        SqlService::OpenResult opened = SqlService::OpenOrSetAside(crashed.Path());
        // The table's creation sits in the log too. With the header damaged the table has to be
        // made anew; in the other cases this call keeps its rows.
        opened.Service->CreateTable<Score>();
        const std::vector<Score> rows = opened.Service->Table<Score>().ToList();
        // A damaged header drops the whole log, table and all.
        EXPECT_EQ(rows.size(), testCase.Rows) << testCase.Name;
        // The recovered database must also take writes. The key 9 is clear of the 1 to 3 that may
        // have survived.
        opened.Service->Insert(Score{9, "after", 1, true});
        EXPECT_EQ(opened.Service->Table<Score>().ToList().size(), testCase.Rows + 1) << testCase.Name;
    }
}

TEST_F(SqlServiceTest, DatabaseFileIsCreatedOwnerOnly) {
    SqlService sql(_folder.Path());
    sql.CreateTable<Score>();
    sql.Insert(Score{1, "one", 1, true});

    // Checked while the service is open, since the log and the shared-memory file go when the last
    // connection closes.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path file = DatabaseFile();
        // += appends to the file name itself, where / would make a path below it.
        file += suffix;
        struct stat status {};
        ASSERT_EQ(::stat(file.c_str(), &status), 0) << file;
        // The mask leaves the permission bits without the file type; 0600 is read and write for
        // the owner alone.
        EXPECT_EQ(status.st_mode & 0777, 0600u) << file;
    }
}

TEST_F(SqlServiceTest, DisposedServiceRefusesCalls) {
    SqlService sql(_folder.Path());
    sql.CreateTable<Score>();
    // The table exists by now, so the errors below come from the disposal. The destructor still
    // runs after it at the end of the test.
    sql.Dispose();

    EXPECT_THROW(sql.Insert(Score{1, "one", 1, true}), Platform::ObjectDisposedException);
    EXPECT_THROW(sql.Table<Score>().ToList(), Platform::ObjectDisposedException);
}

} // namespace
} // namespace Companion

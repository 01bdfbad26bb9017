// 10,000 inserts then 10,000 look-ups by primary key of a two-column record,
// through SqlService and through raw prepared sqlite3 statements. Both open
// the file the same way and keep SQLite's default journal and synchronous
// settings, one implicit transaction per statement. The folder is on tmpfs so
// the figures show the layer, not the disk. Argument 1 times both phases,
// argument 0 only the look-ups (the inserts, which each commit, dominate).

#include "Common/Sql/SqlService.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <filesystem>
#include <sqlite3.h>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

// Ids run from 0 to 9,999 in both benchmarks, and LookupId wraps at this number, so look-ups stay
// within the inserted range.
constexpr int RecordCount = 10'000;

// The mapping names the table and columns for SqlService. The raw benchmark spells the same names
// out in its SQL text, so a change here has to be repeated there to keep the two comparable.
struct Entry {
    std::int64_t Id = 0;
    std::string Name;

    static constexpr auto SqlMapping = Companion::SqlTable<Entry>(
        "Entries", Companion::SqlPrimaryKey("Id", &Entry::Id), Companion::SqlColumn("Name", &Entry::Name));
};

// Owns a uniquely named folder and deletes it with its contents on destruction. Copying is ruled
// out because two owners would both delete the same folder.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = "/dev/shm/companion-sql-bench-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        _path = pattern;
    }
    ~ScratchFolder() { std::filesystem::remove_all(_path); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Built on the first call and kept until the program ends, so references to the strings stay valid
// between calls.
const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> result;
        for (int index = 0; index < RecordCount; ++index) {
            result.push_back("entry number " + std::to_string(index));
        }
        return result;
    }();
    return names;
}

// Look-ups in a scattered order, the same for both runs.
std::int64_t LookupId(int index) {
    // 7919 shares no factor with 10,000, so the indices 0 to 9,999 hit each id exactly once: 0,
    // 7919, 5838 (15,838 - 10,000) and so on.
    return (static_cast<std::int64_t>(index) * 7919) % RecordCount;
}

void ThroughSqlService(benchmark::State& state) {
    const bool timeInserts = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        // Declared outside the inner block, so the service is destroyed before the folder holding
        // its database is removed.
        ScratchFolder folder;
        {
            Companion::SqlService sql(folder.Path());
            sql.CreateTable<Entry>();
            if (timeInserts) {
                state.ResumeTiming();
            }
            for (int index = 0; index < RecordCount; ++index) {
                sql.Insert(Entry{index, Names()[index]});
            }
            // With argument 0 the clock has stood still through table creation and inserts, and
            // starts only here.
            if (!timeInserts) {
                state.ResumeTiming();
            }

            std::size_t found = 0;
            for (int index = 0; index < RecordCount; ++index) {
                auto entry = sql.Table<Entry>()
                                 .Where(Companion::SqlField<&Entry::Id> == LookupId(index))
                                 .FirstOrDefault();
                // Adds up the name lengths, 168,890 when all records are found: 10,000 times the
                // 13 characters of the prefix plus 38,890 digits. A missing record adds nothing.
                found += entry ? entry->Name.size() : 0;
            }
            benchmark::DoNotOptimize(found);

            // Paused inside the block so that the service's destructor is not timed.
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void ThroughRawStatements(benchmark::State& state) {
    const bool timeInserts = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        ScratchFolder folder;
        std::string file = (folder.Path() / "database.db").string();
        sqlite3* connection = nullptr;
        // NOMUTEX leaves out SQLite's locking on the connection, which is fine as long as one
        // thread at a time uses it, as here.
        sqlite3_open_v2(file.c_str(), &connection,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(connection,
                     "CREATE TABLE IF NOT EXISTS \"Entries\" (\"Id\" INTEGER PRIMARY KEY NOT NULL, "
                     "\"Name\" TEXT)",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_stmt* select = nullptr;
        // Both statements are compiled once, off the clock, and reused, so the loops pay only for
        // binding, stepping and resetting.
        sqlite3_prepare_v2(connection, "INSERT INTO \"Entries\" (\"Id\", \"Name\") VALUES (?, ?)", -1,
                           &insert, nullptr);
        sqlite3_prepare_v2(connection, "SELECT \"Id\", \"Name\" FROM \"Entries\" WHERE \"Id\" = ? LIMIT 1",
                           -1, &select, nullptr);
        if (timeInserts) {
            state.ResumeTiming();
        }
        for (int index = 0; index < RecordCount; ++index) {
            const std::string& name = Names()[index];
            sqlite3_bind_int64(insert, 1, index);
            // SQLITE_STATIC tells SQLite not to copy the text, so the bytes must outlive the step.
            // They do, because the reference points into the static list from Names; a temporary
            // string would not.
            sqlite3_bind_text64(insert, 2, name.data(), name.size(), SQLITE_STATIC, SQLITE_UTF8);
            if (sqlite3_step(insert) != SQLITE_DONE) {
                state.SkipWithError("insert failed");
            }
            // A stepped statement has to be reset before new values can be bound to it.
            sqlite3_reset(insert);
        }
        if (!timeInserts) {
            state.ResumeTiming();
        }

        std::size_t found = 0;
        for (int index = 0; index < RecordCount; ++index) {
            sqlite3_bind_int64(select, 1, LookupId(index));
            if (sqlite3_step(select) == SQLITE_ROW) {
                // The text pointer is only good until the statement is stepped, reset or
                // finalized, so the name is copied into an Entry before the reset below.
                Entry entry{sqlite3_column_int64(select, 0),
                            std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                                        static_cast<std::size_t>(sqlite3_column_bytes(select, 1)))};
                found += entry.Name.size();
            }
            sqlite3_reset(select);
        }
        benchmark::DoNotOptimize(found);

        state.PauseTiming();
        // The statements are finalized before the connection closes, so that the close takes
        // effect at once and is not put off until they are gone.
        sqlite3_finalize(insert);
        sqlite3_finalize(select);
        sqlite3_close_v2(connection);
        state.ResumeTiming();
    }
}

} // namespace

// Argument 1 runs first, then argument 0; the difference between the two results is roughly the
// cost of the inserts.
BENCHMARK(ThroughSqlService)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(ThroughRawStatements)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

/*
 * Runs SQL text against one SQLite connection and turns SQLite's error codes into SqlException.
 * Execute and Query both go through Run, which takes the lock, gets a cached statement from
 * Prepare, binds the parameters, then steps and hands each row to the callback as a StatementRow.
 * The connection and the statement cache are shared state: apart from the constructor, they are
 * used only with the lock held, and CloseConnection gives up both together. OpenOrSetAside wraps
 * the constructor and retries once, after renaming a file that SQLite reports as damaged.
 */
#include "Common/Sql/SqlService.h"

#include "Common/Sql/SqlException.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace Companion {

namespace {

// SQLite's own message, after `context` when one is given.
[[noreturn]] void ThrowSqlError(sqlite3* connection, std::string_view context = {}) {
    // Copied at once, because SQLite owns the buffer and a later call on the connection may
    // overwrite it. In Run the exception is built before unwinding resets the statement, so text
    // and code both describe the failing call.
    std::string message = sqlite3_errmsg(connection);
    if (!context.empty()) {
        message = std::string(context) + ": " + message;
    }
    throw SqlException(message, sqlite3_extended_errcode(connection));
}

// SQLite creates a missing file with the process's default mode; making it
// first keeps it owner-only from the start.
void CreateOwnerOnly(const std::filesystem::path& file) {
    // The mode applies only when this call creates the file. An existing database keeps its
    // permissions and, without O_TRUNC, its content; a new file is empty, which SQLite accepts as
    // an empty database.
    int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        throw SqlException("Cannot open the database file '" + file.string() + "': " + std::strerror(errno),
                           SQLITE_CANTOPEN);
    }
    ::close(descriptor);
}

class StatementRow final : public SqlRow {
public:
    explicit StatementRow(sqlite3_stmt* statement) : _statement(statement) {}

    // The getters turn NULL into 0, 0.0 or empty text, so only this test tells NULL from a real
    // zero. Ask before reading the value, since a getter may convert the column in place.
    bool IsNull(int column) const override { return sqlite3_column_type(_statement, column) == SQLITE_NULL; }
    std::int64_t GetInt64(int column) const override { return sqlite3_column_int64(_statement, column); }
    double GetDouble(int column) const override { return sqlite3_column_double(_statement, column); }
    std::string_view GetText(int column) const override {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        if (text == nullptr) {
            return {};
        }
        // The length must be asked for after the text: sqlite3_column_text may convert the value,
        // and the byte count then matches the converted UTF-8. Using the count also keeps text
        // with embedded zero bytes whole.
        return {text, static_cast<std::size_t>(sqlite3_column_bytes(_statement, column))};
    }

private:
    sqlite3_stmt* _statement;
};

// Leaves a cached statement ready for its next use, whatever happened.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementReset() {
        // The result is ignored because it only repeats the error of the last step, which Run has
        // already thrown.
        sqlite3_reset(_statement);
        // Resetting keeps the bindings, and bound text is only borrowed. Clearing them stops the
        // cached statement from holding pointers to text that is gone.
        sqlite3_clear_bindings(_statement);
    }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    sqlite3_stmt* _statement;
};

} // namespace

SqlService::SqlService(const std::filesystem::path& persistentDataFolder)
    : _databaseFile(persistentDataFolder / DatabaseFileName) {
    CreateOwnerOnly(_databaseFile);
    // Our own lock serialises every call, so SQLite's is not needed.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int code = sqlite3_open_v2(_databaseFile.c_str(), &_databaseConnection, flags, nullptr);
    if (code != SQLITE_OK) {
        std::string message =
            _databaseConnection != nullptr ? sqlite3_errmsg(_databaseConnection) : sqlite3_errstr(code);
        // The destructor does not run when a constructor throws, and SQLite may hand back a handle
        // even for a failed open, so it is closed here.
        CloseConnection();
        throw SqlException("Cannot open the database file '" + _databaseFile.string() + "': " + message,
                           code);
    }
    sqlite3_extended_result_codes(_databaseConnection, 1);
    // SQLite reads the file only at the first statement; reading the schema
    // now turns a damaged file into an error here instead of at some later
    // call.
    code = sqlite3_exec(_databaseConnection, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        std::string message = sqlite3_errmsg(_databaseConnection);
        int extended = sqlite3_extended_errcode(_databaseConnection);
        CloseConnection();
        throw SqlException("Cannot read the database file '" + _databaseFile.string() + "': " + message,
                           extended);
    }
    // The file holds only an index that can be rebuilt: write-ahead logging
    // with normal sync spares every commit an fsync, and a torn log is
    // dropped by SQLite's own checksums at the next open. Where the mode
    // cannot be had the default journal stays, which is only slower.
    sqlite3_busy_timeout(_databaseConnection, BusyTimeoutMilliseconds);
    sqlite3_exec(_databaseConnection, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(_databaseConnection, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
}

namespace {

bool IsDamagedFile(int resultCode) {
    // An extended code carries its primary code in the low eight bits: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff gives 11, SQLITE_CORRUPT.
    const int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A free name matters because a POSIX rename silently replaces its target. If
// "database.db.corrupt" and "database.db.corrupt.1" exist, the result is "database.db.corrupt.2".
std::filesystem::path FreeSetAsidePath(const std::filesystem::path& file) {
    std::filesystem::path candidate = file;
    candidate += ".corrupt";
    for (int index = 1; std::filesystem::exists(candidate); ++index) {
        candidate = file;
        candidate += ".corrupt." + std::to_string(index);
    }
    return candidate;
}

} // namespace

SqlService::OpenResult SqlService::OpenOrSetAside(const std::filesystem::path& persistentDataFolder) {
    try {
        // On failure the constructor has closed its connection before throwing, so the file is no
        // longer open here when it is renamed.
        return {std::make_shared<SqlService>(persistentDataFolder), std::nullopt};
    } catch (const SqlException& error) {
        if (!IsDamagedFile(error.ResultCode())) {
            throw;
        }
    }
    const std::filesystem::path file = persistentDataFolder / DatabaseFileName;
    const std::filesystem::path aside = FreeSetAsidePath(file);
    std::error_code renameError;
    std::filesystem::rename(file, aside, renameError);
    if (renameError) {
        throw SqlException("Cannot set aside the damaged database file '" + file.string() +
                               "': " + renameError.message(),
                           SQLITE_CANTOPEN);
    }
    // A journal belongs to the file it was written for; it goes with it.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path journal = file;
        journal += suffix;
        std::filesystem::path journalAside = aside;
        // The suffix goes after the new name, as in "database.db.corrupt-wal", so SQLite still
        // finds the journal beside its database.
        journalAside += suffix;
        std::error_code ignored;
        if (std::filesystem::exists(journal, ignored)) {
            std::filesystem::rename(journal, journalAside, ignored);
        }
    }
    // Outside the try block, so a second failure reaches the caller instead of starting another
    // round.
    return {std::make_shared<SqlService>(persistentDataFolder), aside};
}

SqlService::~SqlService() {
    Dispose();
}

void SqlService::Dispose() {
    std::lock_guard lock(_databaseLock);
    CloseConnection();
}

// Callers hold the lock, except the constructor, whose object no other thread can see yet.
// Statements are finalized before their connection closes. The null pointer makes a repeated call
// harmless and is what Run checks for disposal.
void SqlService::CloseConnection() {
    for (auto& [sql, statement] : _statements) {
        sqlite3_finalize(statement);
    }
    _statements.clear();
    if (_databaseConnection != nullptr) {
        sqlite3_close_v2(_databaseConnection);
        _databaseConnection = nullptr;
    }
}

void SqlService::Execute(std::string_view sql, std::span<const SqlValue> parameters) {
    Run(sql, parameters, nullptr);
}

void SqlService::Query(std::string_view sql, std::span<const SqlValue> parameters, const RowHandler& onRow) {
    Run(sql, parameters, &onRow);
}

// Needs the lock and an open connection. The cache is keyed by the exact SQL text and shrinks only
// on close, so values belong in parameters, not in the text.
sqlite3_stmt* SqlService::Prepare(std::string_view sql) {
    if (auto found = _statements.find(sql); found != _statements.end()) {
        return found->second;
    }
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v3(_databaseConnection, sql.data(), static_cast<int>(sql.size()),
                                  SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (code != SQLITE_OK) {
        ThrowSqlError(_databaseConnection, "Cannot prepare a statement");
    }
    _statements.emplace(std::string(sql), statement);
    return statement;
}

// The lock is held while rows are delivered and is not recursive, so a row callback must not call
// back into this service or dispose it.
void SqlService::Run(std::string_view sql, std::span<const SqlValue> parameters, const RowHandler* onRow) {
    std::lock_guard lock(_databaseLock);
    if (_databaseConnection == nullptr) {
        throw Platform::ObjectDisposedException(
            "Cannot access a disposed object. Object name: 'SqlService'.");
    }
    sqlite3_stmt* statement = Prepare(sql);
    // Declared after the lock and so destroyed before it: the statement is reset while other
    // threads are still kept out, even when binding or the callback throws.
    StatementReset reset(statement);
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        // SQLite counts parameters from 1. One value too many fails with SQLITE_RANGE; a
        // placeholder left without a value reads as NULL.
        int position = static_cast<int>(index) + 1;
        int code = std::visit(
            [&](const auto& value) {
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, std::nullptr_t>) {
                    return sqlite3_bind_null(statement, position);
                } else if constexpr (std::is_same_v<V, std::int64_t>) {
                    return sqlite3_bind_int64(statement, position, value);
                } else if constexpr (std::is_same_v<V, double>) {
                    return sqlite3_bind_double(statement, position, value);
                } else {
                    // The text outlives the statement's run (see SqlValue).
                    // An empty view may have no storage; SQLite would read that as NULL.
                    const char* text = value.data() != nullptr ? value.data() : "";
                    return sqlite3_bind_text64(statement, position, text, value.size(), SQLITE_STATIC,
                                               SQLITE_UTF8);
                }
            },
            parameters[index]);
        if (code != SQLITE_OK) {
            ThrowSqlError(_databaseConnection, "Cannot bind a parameter");
        }
    }
    StatementRow row(statement);
    for (;;) {
        int code = sqlite3_step(statement);
        if (code == SQLITE_DONE) {
            return;
        }
        // Anything but a row or the end is an error, including SQLITE_BUSY once the busy timeout
        // has run out. Rows already delivered are not taken back.
        if (code != SQLITE_ROW) {
            ThrowSqlError(_databaseConnection);
        }
        if (onRow != nullptr) {
            (*onRow)(row);
        }
    }
}

} // namespace Companion

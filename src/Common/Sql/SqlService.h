#pragma once

// The SQLite database "database.db" in the app's persistent data folder.
// One connection for the life of the service, one lock around every call;
// free to use from any thread.

#include "Common/Sql/ISqlService.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace Companion {

class SqlService final : public ISqlService {
public:
    static constexpr std::string_view DatabaseFileName = "database.db";
    // How long a call waits for another connection's lock before it fails.
    static constexpr int BusyTimeoutMilliseconds = 5000;

    // Opens (creating owner-only when missing) DatabaseFileName inside
    // `persistentDataFolder`, which must exist. A file that is not a SQLite
    // database, or one that cannot be opened, throws SqlException naming the
    // file and leaves it untouched, so the caller may move it aside and
    // construct again.
    explicit SqlService(const std::filesystem::path& persistentDataFolder);
    ~SqlService() override;
    SqlService(const SqlService&) = delete;
    SqlService& operator=(const SqlService&) = delete;

    struct OpenResult {
        std::shared_ptr<SqlService> Service;
        // Where a damaged file was moved before a fresh one was made.
        std::optional<std::filesystem::path> SetAside;
    };

    // Opens the database; a file that SQLite reports as damaged or not a
    // database is renamed "database.db.corrupt" (".corrupt.1", ... when
    // that exists) with its journal files, and a fresh database is made.
    // Other failures throw SqlException. The app's one database holds only
    // data that can be rebuilt (the image cache's index), so starting empty
    // beats failing every start; the old file is kept, never deleted.
    static OpenResult OpenOrSetAside(const std::filesystem::path& persistentDataFolder);

    const std::filesystem::path& DatabaseFile() const { return _databaseFile; }

    // Closes the connection; later calls throw ObjectDisposedException.
    // Waits for a call in progress on another thread.
    void Dispose();

protected:
    void Execute(std::string_view sql, std::span<const SqlValue> parameters) override;
    void Query(std::string_view sql, std::span<const SqlValue> parameters, const RowHandler& onRow) override;

private:
    struct TransparentHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };

    // Runs `sql` to its end under the lock, handing each row to `onRow`.
    void Run(std::string_view sql, std::span<const SqlValue> parameters, const RowHandler* onRow);
    sqlite3_stmt* Prepare(std::string_view sql);
    void CloseConnection();

    std::filesystem::path _databaseFile;
    std::mutex _databaseLock;
    sqlite3* _databaseConnection = nullptr;
    // Statements by SQL text, prepared once and reset after each use.
    std::unordered_map<std::string, sqlite3_stmt*, TransparentHash, std::equal_to<>> _statements;
};

} // namespace Companion

#pragma once

// The application's one local database. Every call runs to completion under
// the service's lock, so calls from any thread are safe and never overlap.
// Values always reach SQLite as bound parameters; the SQL texts come only
// from the records' compile-time mappings.

#include "Common/Sql/SqlMapping.h"
#include "Common/Sql/SqlValue.h"

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

namespace Companion {

template <SqlRecord T> class TableQuery;

class ISqlService {
public:
    virtual ~ISqlService() = default;

    // Creates T's table when it does not exist; an existing table keeps its
    // rows. Throws SqlException.
    template <SqlRecord T> void CreateTable() { Execute(SqlDetail::CreateTableStatement<T>(), {}); }

    // A query over T's table; nothing is read until the caller asks for
    // rows (ToList, FirstOrDefault), and then the whole read is one call.
    template <SqlRecord T> TableQuery<T> Table() { return TableQuery<T>(*this); }

    // Throws SqlException, e.g. SQLITE_CONSTRAINT_PRIMARYKEY for a key that
    // is already stored.
    template <SqlRecord T> void Insert(const T& item) {
        std::array<SqlValue, SqlDetail::ColumnCount<T>()> parameters;
        std::size_t index = 0;
        SqlDetail::ForEachColumn<T>(
            [&](const auto& column) { parameters[index++] = SqlDetail::ToSql(item.*(column.Member)); });
        Execute(SqlDetail::InsertStatement<T>(), parameters);
    }

    // Writes `item` over the row with its primary key; no row, no change.
    template <SqlRecord T> void Update(const T& item) {
        const std::string& sql = SqlDetail::UpdateStatement<T>();
        if (sql.empty()) {
            return;
        }
        std::array<SqlValue, SqlDetail::ColumnCount<T>()> parameters;
        std::size_t index = 0;
        SqlDetail::ForEachColumn<T>([&](const auto& column) {
            if (!column.IsPrimaryKey) {
                parameters[index++] = SqlDetail::ToSql(item.*(column.Member));
            }
        });
        parameters[index] = SqlDetail::PrimaryKeyValue(item);
        Execute(sql, parameters);
    }

    // Deletes the row with `item`'s primary key; no row, no change.
    template <SqlRecord T> void Delete(const T& item) {
        std::array<SqlValue, 1> parameters{SqlDetail::PrimaryKeyValue(item)};
        Execute(SqlDetail::DeleteStatement<T>(), parameters);
    }

protected:
    using RowHandler = std::function<void(const SqlRow&)>;

    // Runs one statement to its end with `parameters` bound in order.
    virtual void Execute(std::string_view sql, std::span<const SqlValue> parameters) = 0;
    // The same, calling `onRow` for each result row while the lock is held.
    virtual void Query(std::string_view sql, std::span<const SqlValue> parameters,
                       const RowHandler& onRow) = 0;

    template <SqlRecord T> friend class TableQuery;
};

} // namespace Companion

#include "Common/Sql/TableQuery.h"

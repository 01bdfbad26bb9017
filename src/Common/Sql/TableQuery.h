#pragma once

// A typed query over one record type's table: conditions on mapped columns,
// joined by AND, then the rows read in one call of the service.
//
//   auto expired = sql.Table<ImageCacheMeta>()
//                      .Where(SqlField<&ImageCacheMeta::LastAccessTimeUtc> <= limit)
//                      .ToList();
//
// Not synchronised itself; the service locks while the rows are read.

#include "Common/Sql/ISqlService.h"
#include "Common/Sql/SqlMapping.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Companion {

template <class T> struct SqlCondition {
    std::string_view Column;
    std::string_view Operator;
    SqlOwnedValue Value;
};

namespace SqlDetail {

template <class> struct MemberOf;

template <class T, class V> struct MemberOf<V T::*> {
    using Record = T;
    using Value = V;
};

} // namespace SqlDetail

// A mapped column named by its member, for building conditions.
template <auto Member> struct SqlFieldReference {
    using Record = typename SqlDetail::MemberOf<decltype(Member)>::Record;
    using Value = typename SqlDetail::MemberOf<decltype(Member)>::Value;
    static constexpr std::string_view Name = SqlDetail::ColumnName<Record, Member>();

    SqlCondition<Record> operator==(const Value& value) const {
        return {Name, "=", SqlDetail::ToOwnedSql(value)};
    }
    SqlCondition<Record> operator!=(const Value& value) const {
        return {Name, "<>", SqlDetail::ToOwnedSql(value)};
    }
    SqlCondition<Record> operator<(const Value& value) const {
        return {Name, "<", SqlDetail::ToOwnedSql(value)};
    }
    SqlCondition<Record> operator<=(const Value& value) const {
        return {Name, "<=", SqlDetail::ToOwnedSql(value)};
    }
    SqlCondition<Record> operator>(const Value& value) const {
        return {Name, ">", SqlDetail::ToOwnedSql(value)};
    }
    SqlCondition<Record> operator>=(const Value& value) const {
        return {Name, ">=", SqlDetail::ToOwnedSql(value)};
    }
};

template <auto Member> inline constexpr SqlFieldReference<Member> SqlField{};

template <SqlRecord T> class TableQuery {
public:
    explicit TableQuery(ISqlService& service) : _service(&service) {}

    // Keeps only rows that also meet `condition`.
    TableQuery& Where(SqlCondition<T> condition) & {
        _conditions.push_back(std::move(condition));
        return *this;
    }
    TableQuery&& Where(SqlCondition<T> condition) && { return std::move(Where(std::move(condition))); }

    // Every matching row, in the table's order. Throws SqlException.
    std::vector<T> ToList() const {
        std::vector<T> items;
        Run(false, [&](const SqlRow& row) { items.push_back(SqlDetail::ReadRecord<T>(row)); });
        return items;
    }

    // The first matching row, if any. Throws SqlException.
    std::optional<T> FirstOrDefault() const {
        std::optional<T> item;
        Run(true, [&](const SqlRow& row) { item = SqlDetail::ReadRecord<T>(row); });
        return item;
    }

private:
    template <class F> void Run(bool firstOnly, F&& onRow) const {
        std::string sql = SqlDetail::SelectStatement<T>();
        std::vector<SqlValue> parameters;
        parameters.reserve(_conditions.size());
        for (const auto& condition : _conditions) {
            sql += parameters.empty() ? " WHERE " : " AND ";
            SqlDetail::AppendName(sql, condition.Column);
            sql += ' ';
            sql += condition.Operator;
            sql += " ?";
            parameters.push_back(Borrow(condition.Value));
        }
        if (firstOnly) {
            sql += " LIMIT 1";
        }
        _service->Query(sql, parameters, onRow);
    }

    ISqlService* _service;
    std::vector<SqlCondition<T>> _conditions;
};

} // namespace Companion

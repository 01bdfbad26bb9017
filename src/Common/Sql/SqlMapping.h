#pragma once

// How a record type maps onto a table, declared once in the record itself:
//
//   struct ImageCacheMeta {
//       std::string Key;
//       Platform::DateTime LastAccessTimeUtc;
//
//       static constexpr auto SqlMapping = Companion::SqlTable<ImageCacheMeta>(
//           "ImageCacheMetas", Companion::SqlPrimaryKey("Key", &ImageCacheMeta::Key),
//           Companion::SqlColumn("LastAccessTimeUtc", &ImageCacheMeta::LastAccessTimeUtc));
//   };
//
// Names are checked at compile time (letters, digits and '_', exactly one
// primary key), so the SQL texts built from them never carry outside text.
// Member types: integers, bool, enumerations, floating point, std::string and
// Platform::DateTime, which is stored as its 64-bit tick count.

#include "Common/Sql/SqlValue.h"
#include "Platform/Core/DateTime.h"

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace Companion {

namespace SqlDetail {

consteval bool IsIdentifier(std::string_view name) {
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) {
        return false;
    }
    for (char character : name) {
        bool letter = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
        bool digit = character >= '0' && character <= '9';
        if (!letter && !digit && character != '_') {
            return false;
        }
    }
    return true;
}

// Reached only in constant evaluation, where calling it fails the build with
// the function's name in the compiler's message.
inline void SqlNameMustBeLettersDigitsOrUnderscore() {}
inline void SqlTableMustHaveExactlyOnePrimaryKey() {}
inline void SqlMemberIsNotAMappedColumn() {}

} // namespace SqlDetail

// The value types a column can hold, with how each is stored.
template <class V>
concept SqlColumnValue = std::integral<V> || std::is_enum_v<V> || std::floating_point<V> ||
    std::same_as<V, std::string> || std::same_as<V, Platform::DateTime>;

template <class T, SqlColumnValue V> struct SqlColumnMapping {
    std::string_view Name;
    V T::*Member;
    bool IsPrimaryKey;
};

template <class T, SqlColumnValue V>
consteval SqlColumnMapping<T, V> SqlColumn(std::string_view name, V T::*member) {
    if (!SqlDetail::IsIdentifier(name)) {
        SqlDetail::SqlNameMustBeLettersDigitsOrUnderscore();
    }
    return {name, member, false};
}

template <class T, SqlColumnValue V>
consteval SqlColumnMapping<T, V> SqlPrimaryKey(std::string_view name, V T::*member) {
    // Checked here rather than through SqlColumn: clang 14 refuses one
    // consteval call on another's parameters.
    if (!SqlDetail::IsIdentifier(name)) {
        SqlDetail::SqlNameMustBeLettersDigitsOrUnderscore();
    }
    return {name, member, true};
}

template <class T, class... ColumnMappings> struct SqlTableMapping {
    std::string_view Name;
    std::tuple<ColumnMappings...> Columns;
};

template <class T, SqlColumnValue... V>
consteval SqlTableMapping<T, SqlColumnMapping<T, V>...> SqlTable(std::string_view name,
                                                                 SqlColumnMapping<T, V>... columns) {
    if (!SqlDetail::IsIdentifier(name)) {
        SqlDetail::SqlNameMustBeLettersDigitsOrUnderscore();
    }
    if ((0 + ... + (columns.IsPrimaryKey ? 1 : 0)) != 1) {
        SqlDetail::SqlTableMustHaveExactlyOnePrimaryKey();
    }
    return {name, {columns...}};
}

// A record type the SQL service can store: default constructible, copyable,
// with a mapping declared as above.
template <class T>
concept SqlRecord = std::default_initializable<T> && requires {
    { T::SqlMapping.Name } -> std::convertible_to<std::string_view>;
    std::tuple_size<std::remove_cvref_t<decltype(T::SqlMapping.Columns)>>::value;
};

namespace SqlDetail {

template <SqlColumnValue V> constexpr std::string_view TypeName() {
    if constexpr (std::floating_point<V>) {
        return "REAL";
    } else if constexpr (std::same_as<V, std::string>) {
        return "TEXT";
    } else {
        return "INTEGER";
    }
}

// Borrows text from `value`, which must outlive the statement.
template <SqlColumnValue V> SqlValue ToSql(const V& value) {
    if constexpr (std::same_as<V, Platform::DateTime>) {
        return value.Ticks();
    } else if constexpr (std::same_as<V, std::string>) {
        return std::string_view(value);
    } else if constexpr (std::floating_point<V>) {
        return static_cast<double>(value);
    } else {
        return static_cast<std::int64_t>(value);
    }
}

template <SqlColumnValue V> SqlOwnedValue ToOwnedSql(const V& value) {
    return std::visit(
        [](auto held) -> SqlOwnedValue {
            if constexpr (std::same_as<decltype(held), std::string_view>) {
                return std::string(held);
            } else {
                return held;
            }
        },
        ToSql(value));
}

// Dates come back as UTC: the app stores UTC date-times only, and the tick
// count does not carry the kind.
template <SqlColumnValue V> V FromSql(const SqlRow& row, int column) {
    if constexpr (std::same_as<V, Platform::DateTime>) {
        return Platform::DateTime(row.GetInt64(column), Platform::DateTimeKind::Utc);
    } else if constexpr (std::same_as<V, std::string>) {
        return std::string(row.GetText(column));
    } else if constexpr (std::floating_point<V>) {
        return static_cast<V>(row.GetDouble(column));
    } else if constexpr (std::same_as<V, bool>) {
        return row.GetInt64(column) != 0;
    } else {
        return static_cast<V>(row.GetInt64(column));
    }
}

template <SqlRecord T> constexpr const auto& Columns() {
    return T::SqlMapping.Columns;
}

template <SqlRecord T, class F> constexpr void ForEachColumn(F&& action) {
    std::apply([&](const auto&... column) { (action(column), ...); }, Columns<T>());
}

template <SqlRecord T> constexpr std::size_t ColumnCount() {
    return std::tuple_size_v<std::remove_cvref_t<decltype(Columns<T>())>>;
}

template <SqlRecord T> std::string_view PrimaryKeyName() {
    std::string_view name;
    ForEachColumn<T>([&](const auto& column) {
        if (column.IsPrimaryKey) {
            name = column.Name;
        }
    });
    return name;
}

// The name of the column mapped to `member`; fails the build for a member
// the record does not map.
template <SqlRecord T, auto Member> consteval std::string_view ColumnName() {
    std::string_view name;
    std::apply(
        [&](const auto&... column) {
            auto match = [&](const auto& candidate) {
                if constexpr (std::is_same_v<decltype(candidate.Member), decltype(Member)>) {
                    if (candidate.Member == Member) {
                        name = candidate.Name;
                    }
                }
            };
            (match(column), ...);
        },
        Columns<T>());
    if (name.empty()) {
        SqlMemberIsNotAMappedColumn();
    }
    return name;
}

inline void AppendName(std::string& sql, std::string_view name) {
    sql += '"';
    sql += name;
    sql += '"';
}

template <SqlRecord T> const std::string& SelectStatement() {
    static const std::string sql = [] {
        std::string text = "SELECT ";
        bool first = true;
        ForEachColumn<T>([&](const auto& column) {
            text += first ? "" : ", ";
            first = false;
            AppendName(text, column.Name);
        });
        text += " FROM ";
        AppendName(text, T::SqlMapping.Name);
        return text;
    }();
    return sql;
}

template <SqlRecord T> const std::string& CreateTableStatement() {
    static const std::string sql = [] {
        std::string text = "CREATE TABLE IF NOT EXISTS ";
        AppendName(text, T::SqlMapping.Name);
        text += " (";
        bool first = true;
        ForEachColumn<T>([&](const auto& column) {
            using V = std::remove_cvref_t<decltype(std::declval<T>().*(column.Member))>;
            text += first ? "" : ", ";
            first = false;
            AppendName(text, column.Name);
            text += ' ';
            text += TypeName<V>();
            text += column.IsPrimaryKey ? " PRIMARY KEY NOT NULL" : "";
        });
        text += ")";
        return text;
    }();
    return sql;
}

template <SqlRecord T> const std::string& InsertStatement() {
    static const std::string sql = [] {
        std::string text = "INSERT INTO ";
        AppendName(text, T::SqlMapping.Name);
        std::string names;
        std::string placeholders;
        ForEachColumn<T>([&](const auto& column) {
            names += names.empty() ? "" : ", ";
            AppendName(names, column.Name);
            placeholders += placeholders.empty() ? "?" : ", ?";
        });
        return text + " (" + names + ") VALUES (" + placeholders + ")";
    }();
    return sql;
}

// Empty when the record has no column besides its key.
template <SqlRecord T> const std::string& UpdateStatement() {
    static const std::string sql = [] {
        std::string assignments;
        ForEachColumn<T>([&](const auto& column) {
            if (!column.IsPrimaryKey) {
                assignments += assignments.empty() ? "" : ", ";
                AppendName(assignments, column.Name);
                assignments += " = ?";
            }
        });
        if (assignments.empty()) {
            return std::string();
        }
        std::string text = "UPDATE ";
        AppendName(text, T::SqlMapping.Name);
        text += " SET " + assignments + " WHERE ";
        AppendName(text, PrimaryKeyName<T>());
        return text + " = ?";
    }();
    return sql;
}

template <SqlRecord T> const std::string& DeleteStatement() {
    static const std::string sql = [] {
        std::string text = "DELETE FROM ";
        AppendName(text, T::SqlMapping.Name);
        text += " WHERE ";
        AppendName(text, PrimaryKeyName<T>());
        return text + " = ?";
    }();
    return sql;
}

template <SqlRecord T> SqlValue PrimaryKeyValue(const T& item) {
    SqlValue key;
    ForEachColumn<T>([&](const auto& column) {
        if (column.IsPrimaryKey) {
            key = ToSql(item.*(column.Member));
        }
    });
    return key;
}

template <SqlRecord T> T ReadRecord(const SqlRow& row) {
    T item{};
    int index = 0;
    ForEachColumn<T>([&](const auto& column) {
        using V = std::remove_cvref_t<decltype(item.*(column.Member))>;
        item.*(column.Member) = FromSql<V>(row, index++);
    });
    return item;
}

} // namespace SqlDetail

} // namespace Companion

#pragma once

// The values that cross between records and SQLite: bound parameters and
// the columns of a result row.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace Companion {

// A parameter for one statement. Text is borrowed: it must stay alive until
// the statement it is bound to has run.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string_view>;

// A parameter that owns its text, for conditions kept in a query object.
using SqlOwnedValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

inline SqlValue Borrow(const SqlOwnedValue& value) {
    return std::visit([](const auto& held) -> SqlValue { return SqlValue(held); }, value);
}

// One row of a result, valid only inside the row callback that receives it.
class SqlRow {
public:
    virtual bool IsNull(int column) const = 0;
    virtual std::int64_t GetInt64(int column) const = 0;
    virtual double GetDouble(int column) const = 0;
    // The text is valid until the callback returns.
    virtual std::string_view GetText(int column) const = 0;

protected:
    ~SqlRow() = default;
};

} // namespace Companion

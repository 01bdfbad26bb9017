#pragma once

#include "Platform/Core/Exceptions.h"

#include <string>

namespace Companion {

// A failure reported by SQLite: the message is SQLite's own text (with the
// operation it belongs to), the code its extended result code.
class SqlException : public Platform::Exception {
public:
    SqlException(const std::string& message, int resultCode)
        : Platform::Exception(message), _resultCode(resultCode) {}

    // SQLite's extended result code, e.g. SQLITE_CONSTRAINT_PRIMARYKEY.
    int ResultCode() const { return _resultCode; }
    std::string_view TypeName() const override { return "SqlException"; }

private:
    int _resultCode;
};

} // namespace Companion

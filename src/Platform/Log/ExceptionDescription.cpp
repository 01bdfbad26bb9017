/*
 * Turns an exception into text; the pointer form rethrows it to learn its type, then passes a
 * std::exception on to the reference form.
 */
#include "Platform/Log/ExceptionDescription.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/TypeName.h"

namespace Platform {

std::string DescribeException(const std::exception& exception) {
    // Types derived from Exception supply their own text through ToString.
    if (const auto* own = dynamic_cast<const Exception*>(&exception)) {
        return own->ToString();
    }
    std::string text(TypeNameOf(exception));
    text += ": ";
    text += exception.what();
    return text;
}

std::string DescribeException(const std::exception_ptr& exception) {
    if (!exception) {
        return {};
    }
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& caught) {
        return DescribeException(caught);
    } catch (...) {
        return "Unknown exception";
    }
}

} // namespace Platform

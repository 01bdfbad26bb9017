#pragma once

#include <exception>
#include <string>

namespace Platform {

// The full text form of an exception: "Type: message" with the short
// dynamic type name, or "Unknown exception" for values not derived from
// std::exception. Empty for a null pointer. Any thread.
std::string DescribeException(const std::exception_ptr& exception);
std::string DescribeException(const std::exception& exception);

} // namespace Platform

/*
 * Checks how the platform exceptions build their text and relate to each other: what() carries the
 * message with any parameter suffix, while ToString() and ExceptionText() put the type name in
 * front.
 */
#include "Platform/Core/Exceptions.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

TEST(Exceptions, ArgumentNullNamesTheParameter) {
    ArgumentNullException error("logger");
    EXPECT_EQ(error.ParamName(), "logger");
    EXPECT_STREQ(error.what(), "Value cannot be null. (Parameter 'logger')");
    EXPECT_EQ(error.ToString(), "ArgumentNullException: Value cannot be null. (Parameter 'logger')");
}

TEST(Exceptions, DerivedTypesAreCaughtByTheirBase) {
    try {
        throw ArgumentOutOfRangeException("level", "6", "Level out of range");
    } catch (const ArgumentException& error) {
        EXPECT_EQ(error.ParamName(), "level");
        EXPECT_EQ(error.BareMessage(), "Level out of range");
    }
    EXPECT_THROW(throw ObjectDisposedException(), InvalidOperationException);
}

TEST(Exceptions, ExceptionTextOfForeignExceptionIsItsWhat) {
    // std::logic_error is outside the platform's own hierarchy, so only its what() comes back,
    // with no type name added.
    EXPECT_EQ(ExceptionText(std::logic_error("boom")), "boom");
    EXPECT_EQ(ExceptionText(InvalidOperationException("Already running")), "InvalidOperationException: Already running");
}

} // namespace
} // namespace Platform

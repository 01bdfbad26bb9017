#pragma once

// The exception family the app raises and tests for. Messages follow the
// usual managed-runtime forms, so texts such as "Value cannot be null.
// (Parameter 'logger')" read the same everywhere.

#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}

    // The message without any decoration added by derived types.
    virtual std::string Message() const { return what(); }
    // Short type name, as written in "Type: message".
    virtual std::string_view TypeName() const { return "Exception"; }
    // "Type: message", the text form a log line carries.
    std::string ToString() const { return std::string(TypeName()) + ": " + what(); }
};

#define PLATFORM_DECLARE_EXCEPTION(Name, Base, DefaultMessage)                                               \
    class Name : public Base {                                                                               \
    public:                                                                                                  \
        Name() : Base(DefaultMessage) {}                                                                     \
        explicit Name(const std::string& message) : Base(message) {}                                         \
        std::string_view TypeName() const override { return #Name; }                                         \
    }

PLATFORM_DECLARE_EXCEPTION(InvalidOperationException, Exception, "Operation is not valid due to the current state of the object.");
PLATFORM_DECLARE_EXCEPTION(InvalidCastException, Exception, "Specified cast is not valid.");
PLATFORM_DECLARE_EXCEPTION(KeyNotFoundException, Exception, "The given key was not present in the dictionary.");
PLATFORM_DECLARE_EXCEPTION(InvalidDataException, Exception, "Found invalid data while decoding.");
PLATFORM_DECLARE_EXCEPTION(NotSupportedException, Exception, "Specified method is not supported.");
PLATFORM_DECLARE_EXCEPTION(FormatException, Exception, "One of the identified items was in an invalid format.");
PLATFORM_DECLARE_EXCEPTION(NullReferenceException, Exception, "Object reference not set to an instance of an object.");
PLATFORM_DECLARE_EXCEPTION(TimeoutException, Exception, "The operation has timed out.");
PLATFORM_DECLARE_EXCEPTION(IOException, Exception, "I/O error occurred.");
PLATFORM_DECLARE_EXCEPTION(OperationCanceledException, Exception, "The operation was canceled.");
PLATFORM_DECLARE_EXCEPTION(ObjectDisposedException, InvalidOperationException, "Cannot access a disposed object.");
PLATFORM_DECLARE_EXCEPTION(OverflowException, Exception, "Arithmetic operation resulted in an overflow.");

#undef PLATFORM_DECLARE_EXCEPTION

// Argument errors carry the parameter's name; what() holds the full text
// "message (Parameter 'name')", Message() the same, ParamName() the name.
class ArgumentException : public Exception {
public:
    ArgumentException() : ArgumentException("Value does not fall within the expected range.") {}
    explicit ArgumentException(const std::string& message, std::string paramName = {})
        : Exception(Decorate(message, paramName)), _paramName(std::move(paramName)), _bareMessage(message) {}

    const std::string& ParamName() const { return _paramName; }
    // The message as given, without the "(Parameter '...')" suffix.
    const std::string& BareMessage() const { return _bareMessage; }
    std::string_view TypeName() const override { return "ArgumentException"; }

private:
    static std::string Decorate(const std::string& message, const std::string& paramName) {
        return paramName.empty() ? message : message + " (Parameter '" + paramName + "')";
    }

    std::string _paramName;
    std::string _bareMessage;
};

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName)
        : ArgumentException("Value cannot be null.", std::move(paramName)) {}
    ArgumentNullException(std::string paramName, const std::string& message)
        : ArgumentException(message, std::move(paramName)) {}
    std::string_view TypeName() const override { return "ArgumentNullException"; }
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(std::string paramName)
        : ArgumentException("Specified argument was out of the range of valid values.", std::move(paramName)) {}
    ArgumentOutOfRangeException(std::string paramName, const std::string& message)
        : ArgumentException(message, std::move(paramName)) {}
    // The offending value, in text form, is appended as "Actual value was X."
    ArgumentOutOfRangeException(std::string paramName, const std::string& actualValue, const std::string& message)
        : ArgumentException(message, std::move(paramName)), _actualValue(actualValue) {}

    const std::string& ActualValue() const { return _actualValue; }
    std::string_view TypeName() const override { return "ArgumentOutOfRangeException"; }

private:
    std::string _actualValue;
};

// An enumeration value outside the named members; raised without a message.
class InvalidEnumArgumentException : public ArgumentException {
public:
    InvalidEnumArgumentException() : ArgumentException("") {}
    std::string_view TypeName() const override { return "InvalidEnumArgumentException"; }
};

// Throws ArgumentNullException naming `paramName` when `value` is null.
template <class Pointer>
void ThrowIfNull(const Pointer& value, const char* paramName) {
    if (value == nullptr) {
        throw ArgumentNullException(paramName);
    }
}

// The text of any exception: "Type: message" for ours, what() otherwise.
inline std::string ExceptionText(const std::exception& exception) {
    if (const auto* own = dynamic_cast<const Exception*>(&exception)) {
        return own->ToString();
    }
    return exception.what();
}

} // namespace Platform

#pragma once

#include "Platform/Core/DateTime.h"

#include <string>

namespace Companion {

// A date-time kept in authored data as text. Before saving, the text is the
// date-time in the culture's general form ("MM/dd/yyyy HH:mm:ss" with the
// culture's date separator); after loading, the date-time is read back
// leniently from it (ISO 8601 is accepted too), unreadable text giving the
// minimum date-time. Main thread.
class UDateTime {
public:
    UDateTime() = default;
    UDateTime(Platform::DateTime dateTime) : DateTime(dateTime) {} // NOLINT: converts like the value it holds
    operator Platform::DateTime() const { return DateTime; }       // NOLINT

    Platform::DateTime DateTime;

    void OnBeforeSerialize();
    void OnAfterDeserialize();

    // The saved form, as a loader sets it before OnAfterDeserialize.
    const std::string& SerializedText() const { return _dateTime; }
    void SetSerializedText(std::string text) { _dateTime = std::move(text); }

    // Both the date-times and the texts; Hash combines both.
    bool Equals(const UDateTime& other) const {
        return DateTime == other.DateTime && _dateTime == other._dateTime;
    }
    std::size_t Hash() const;

    // The operators compare the date-times only.
    friend bool operator==(const UDateTime& left, const UDateTime& right) {
        return left.DateTime == right.DateTime;
    }
    friend auto operator<=>(const UDateTime& left, const UDateTime& right) {
        return left.DateTime <=> right.DateTime;
    }

private:
    std::string _dateTime;
};

} // namespace Companion

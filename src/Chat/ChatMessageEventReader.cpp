#include "Chat/ChatMessageEventReader.h"

#include "Server/JsonFields.h"
#include "Server/JsonText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Companion {

namespace {

using Json = nlohmann::json;

enum Field : std::uint8_t {
    CreatedAt,
    DeviceId,
    Id,
    ManagerId,
    MediaUrl,
    MessageType,
    Sender,
    Text,
    FieldCount,
    NoField = FieldCount,
};

Field FieldOf(std::string_view name) {
    static constexpr std::array<std::string_view, FieldCount> Names{
        "created_at", "device_id", "id", "manager_id", "media_url", "msg_type", "sender", "text"};
    for (std::size_t index = 0; index < Names.size(); ++index) {
        if (Names[index] == name) {
            return static_cast<Field>(index);
        }
    }
    return NoField;
}

// The last value a member had. A string member's text goes into the record
// as it is read; anything that does not fit is kept (containers by type
// only) and fails once the whole text is known to be valid JSON, as the
// document would.
struct Member {
    bool Present = false;
    bool IsString = false;
    Json Value;
};

// The parser's events (nlohmann::json::sax_parse, or the flat scanner
// below) into the record.
class Reader {
public:
    explicit Reader(ChatMessageResponseSchema& record) : _record(record) {}

    bool null() { return Scalar(Json(nullptr)); }
    bool boolean(bool value) { return Scalar(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Scalar(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Scalar(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Scalar(Json(value)); }
    bool binary(Json::binary_t&) { return Scalar(Json(Json::value_t::binary)); }

    bool string(Json::string_t& value) { return String(value); }

    bool String(std::string_view value) {
        if (_depth == 0) {
            _top = Json::value_t::string;
        } else if (Member* member = Target()) {
            member->Present = true;
            member->IsString = true;
            if (std::optional<std::string>* field = TextField(_field)) {
                *field = value;
            }
        }
        return true;
    }

    bool start_object(std::size_t) { return Open(Json::value_t::object); }
    bool start_array(std::size_t) { return Open(Json::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(Json::string_t& name) { return Key(name); }

    bool Key(std::string_view name) {
        if (_depth == 1) {
            _field = FieldOf(name);
        }
        return true;
    }

    template <class Exception> bool parse_error(std::size_t, const std::string&, const Exception& error) {
        throw error;
    }

    // The members into the record in field order, the first that does not
    // fit throwing the document's own error.
    void Finish() {
        if (_top != Json::value_t::object) {
            JsonFields::Member(Json(_top), "id");
        }
        ReadText(CreatedAt);
        ReadNumber(DeviceId, _record.DeviceId);
        ReadNumber(Id, _record.Id);
        ReadNumber(ManagerId, _record.ManagerId);
        ReadText(MediaUrl);
        ReadText(MessageType);
        ReadText(Sender);
        ReadText(Text);
    }

private:
    std::optional<std::string>* TextField(Field field) {
        switch (field) {
        case CreatedAt:
            return &_record.CreatedAt;
        case MediaUrl:
            return &_record.MediaUrl;
        case MessageType:
            return &_record.MessageType;
        case Sender:
            return &_record.Sender;
        case Text:
            return &_record.Text;
        default:
            return nullptr;
        }
    }

    // The member a value belongs to: none for the top level, for nested
    // values and for members nobody declares.
    Member* Target() {
        return _depth == 1 && _top == Json::value_t::object && _field != NoField ? &_members[_field]
                                                                                 : nullptr;
    }

    bool Scalar(Json value) {
        if (_depth == 0) {
            _top = value.type();
        } else if (Member* member = Target()) {
            member->Present = true;
            member->IsString = false;
            member->Value = std::move(value);
        }
        return true;
    }

    bool Open(Json::value_t type) {
        if (_depth == 0) {
            _top = type;
        } else if (Member* member = Target()) {
            member->Present = true;
            member->IsString = false;
            member->Value = Json(type);
        }
        ++_depth;
        return true;
    }

    bool Close() {
        --_depth;
        return true;
    }

    void ReadNumber(Field field, int& target) {
        const Member& member = _members[field];
        if (!member.Present) {
            return;
        }
        target = member.IsString ? Json(Json::value_t::string).get<int>() : JsonFields::ToInt(member.Value);
    }

    void ReadText(Field field) {
        const Member& member = _members[field];
        if (!member.Present || member.IsString) {
            return;
        }
        if (member.Value.is_null()) {
            TextField(field)->reset();
        } else {
            static_cast<void>(member.Value.get_ref<const std::string&>());
        }
    }

    ChatMessageResponseSchema& _record;
    std::array<Member, FieldCount> _members;
    Json::value_t _top = Json::value_t::discarded;
    Field _field = NoField;
    std::size_t _depth = 0;
};

// The form every live event takes, one flat object of strings (UTF-8,
// the short escapes), integers, booleans and nulls, scanned into the same
// events at a fraction of the general parser's cost. Anything else, every
// error included, is turned down and left to that parser, so the outcome is
// always its own.
class FlatScanner {
public:
    explicit FlatScanner(std::string_view text) : _text(text) {}

    // False when the text is not in the flat form; the events sent so far
    // then mean nothing.
    bool Scan(Reader& reader) {
        SkipSpace();
        if (!Take('{')) {
            return false;
        }
        reader.start_object(0);
        SkipSpace();
        if (!Take('}')) {
            for (;;) {
                const std::optional<std::string_view> name = Take('"') ? ScanString() : std::nullopt;
                if (!name) {
                    return false;
                }
                reader.Key(*name);
                SkipSpace();
                if (!Take(':')) {
                    return false;
                }
                SkipSpace();
                if (!ScanValue(reader)) {
                    return false;
                }
                SkipSpace();
                if (Take('}')) {
                    break;
                }
                if (!Take(',')) {
                    return false;
                }
                SkipSpace();
            }
        }
        reader.end_object();
        SkipSpace();
        return _at == _text.size();
    }

private:
    bool ScanValue(Reader& reader) {
        if (_at == _text.size()) {
            return false;
        }
        switch (_text[_at]) {
        case '"': {
            ++_at;
            const std::optional<std::string_view> contents = ScanString();
            return contents && reader.String(*contents);
        }
        case 't':
            return Word("true") && reader.boolean(true);
        case 'f':
            return Word("false") && reader.boolean(false);
        case 'n':
            return Word("null") && reader.null();
        default:
            return ScanInteger(reader);
        }
    }

    // After the opening quote, up to and past the closing one. The
    // contents stay in the text unless an escape has them decoded.
    std::optional<std::string_view> ScanString() {
        const std::size_t start = _at;
        // Where the bytes not copied yet begin, once decoding.
        std::optional<std::size_t> copied;
        while (_at < _text.size()) {
            const auto byte = static_cast<unsigned char>(_text[_at]);
            if (byte == '"') {
                std::string_view contents = _text.substr(start, _at - start);
                if (copied) {
                    _string.append(_text.substr(*copied, _at - *copied));
                    contents = _string;
                }
                ++_at;
                return contents;
            }
            if (byte == '\\') {
                if (!copied) {
                    _string.clear();
                    copied = start;
                }
                _string.append(_text.substr(*copied, _at - *copied));
                ++_at;
                const char escaped = _at < _text.size() ? Escaped(_text[_at++]) : 0;
                if (escaped == 0) {
                    return std::nullopt;
                }
                _string.push_back(escaped);
                copied = _at;
            } else if (byte < 0x20) {
                return std::nullopt;
            } else if (byte < 0x80) {
                ++_at;
            } else if (!SkipUtf8()) {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    // The short escapes; 0 for \u (surrogates and all) and anything invalid.
    static char Escaped(char letter) {
        switch (letter) {
        case '"':
            return '"';
        case '\\':
            return '\\';
        case '/':
            return '/';
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        default:
            return 0;
        }
    }

    // One well-formed UTF-8 sequence (RFC 3629: no overlong forms, no
    // surrogates, nothing past U+10FFFF).
    bool SkipUtf8() {
        const auto lead = static_cast<unsigned char>(_text[_at++]);
        int continuations = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuations = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuations = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuations = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (_text.size() - _at < static_cast<std::size_t>(continuations)) {
            return false;
        }
        for (int index = 0; index < continuations; ++index) {
            const auto byte = static_cast<unsigned char>(_text[_at++]);
            if (byte < low || byte > high) {
                return false;
            }
            low = 0x80;
            high = 0xBF;
        }
        return true;
    }

    // -?(0|[1-9][0-9]*) of up to 18 digits, so it always fits; fractions,
    // exponents and longer numbers are left to the full parser.
    bool ScanInteger(Reader& reader) {
        const bool negative = Take('-');
        const std::size_t first = _at;
        std::int64_t value = 0;
        while (_at < _text.size() && _text[_at] >= '0' && _text[_at] <= '9') {
            if (_at - first == 18) {
                return false;
            }
            value = value * 10 + (_text[_at++] - '0');
        }
        const std::size_t digits = _at - first;
        if (digits == 0 || (digits > 1 && _text[first] == '0')) {
            return false;
        }
        if (_at < _text.size() && (_text[_at] == '.' || _text[_at] == 'e' || _text[_at] == 'E')) {
            return false;
        }
        return negative ? reader.number_integer(-value)
                        : reader.number_unsigned(static_cast<Json::number_unsigned_t>(value));
    }

    bool Word(std::string_view word) {
        if (_text.substr(_at, word.size()) != word) {
            return false;
        }
        _at += word.size();
        return true;
    }

    bool Take(char expected) {
        if (_at < _text.size() && _text[_at] == expected) {
            ++_at;
            return true;
        }
        return false;
    }

    void SkipSpace() {
        while (_at < _text.size() &&
               (_text[_at] == ' ' || _text[_at] == '\t' || _text[_at] == '\n' || _text[_at] == '\r')) {
            ++_at;
        }
    }

    std::string_view _text;
    std::size_t _at = 0;
    // Decoded contents of a string with escapes.
    std::string _string;
};

} // namespace

ChatMessageResponseSchema ReadChatMessageEvent(std::string_view text) {
    try {
        {
            ChatMessageResponseSchema record;
            Reader reader(record);
            if (FlatScanner(text).Scan(reader)) {
                reader.Finish();
                return record;
            }
        }
        ChatMessageResponseSchema record;
        Reader reader(record);
        Json::sax_parse(text, &reader);
        reader.Finish();
        return record;
    } catch (const Json::exception&) {
        JsonText::Detail::ThrowConversionError();
    }
}

} // namespace Companion

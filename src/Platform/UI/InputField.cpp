/*
 * Edits UTF-8 text by whole code points while tracking focus and a byte-offset caret. Outside text
 * enters through ChangeText, which replaces everything, or Insert, which adds at the caret; both
 * sanitize first and then cut to the character limit. Because the stored text is therefore
 * well-formed, caret movement and deletion can find code point boundaries by looking for
 * continuation bytes alone. Edits update text and caret before refreshing the label and emitting
 * the change, so handlers see a consistent field. Focus starts through Focus and ends through
 * DeactivateInputField.
 */
#include "Platform/UI/InputField.h"

#include "Platform/Device/Clipboard.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Text.h"

#include <cstdint>
#include <utility>

namespace Platform {

namespace {

// Length of the well-formed UTF-8 sequence at `index`, 0 when it is not one
// (stray continuation bytes, overlong forms, surrogates, beyond U+10FFFF).
std::size_t SequenceLength(std::string_view text, std::size_t index, char32_t& codePoint) {
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(text[at]); };
    const std::uint8_t lead = byte(index);
    std::size_t length = 0;
    // Smallest value that needs this sequence length. The bytes C0 80 decode to 0, below 0x80, and
    // are refused as overlong.
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (index + length > text.size()) {
        return 0;
    }
    for (std::size_t offset = 1; offset < length; ++offset) {
        const std::uint8_t next = byte(index + offset);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

bool IsContinuation(char byte) {
    return (static_cast<std::uint8_t>(byte) & 0xC0) == 0x80;
}

std::size_t CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    for (char byte : text) {
        count += IsContinuation(byte) ? 0 : 1;
    }
    return count;
}

// The first `limit` code points of well-formed `text`.
std::string_view TakeCodePoints(std::string_view text, std::size_t limit) {
    std::size_t count = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (!IsContinuation(text[index])) {
            // Stops at the first byte of the code point after the last one allowed, so a
            // multi-byte character is never split; a limit of 0 gives an empty view.
            if (count == limit) {
                return text.substr(0, index);
            }
            ++count;
        }
    }
    return text;
}

// What of outside text may be stored: well-formed code points without
// control characters; line breaks only when `keepNewlines` (as "\n").
std::string Sanitize(std::string_view text, bool keepNewlines) {
    std::string clean;
    clean.reserve(text.size());
    for (std::size_t index = 0; index < text.size();) {
        char32_t codePoint = 0;
        const std::size_t length = SequenceLength(text, index, codePoint);
        if (length == 0) {
            // Skips a single byte, so a valid sequence right after a bad byte is still found.
            ++index;
            continue;
        }
        if (codePoint == U'\r' || codePoint == U'\n') {
            // Treats "\r\n" as one break; handled separately, the pair would store two newlines.
            const bool crlf = codePoint == U'\r' && index + 1 < text.size() && text[index + 1] == '\n';
            if (keepNewlines) {
                clean.push_back('\n');
            }
            index += crlf ? 2 : 1;
            continue;
        }
        // Tab is below 0x20 and is dropped with the other control characters.
        if (codePoint >= 0x20 && codePoint != 0x7F && !(codePoint >= 0x80 && codePoint < 0xA0)) {
            clean.append(text.substr(index, length));
        }
        index += length;
    }
    return clean;
}

} // namespace

void InputField::SetText(std::string text) {
    ChangeText(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    ChangeText(std::move(text), false);
}

// Caret and label are refreshed even when the sanitized text equals the old one; only the event
// depends on a change.
void InputField::ChangeText(std::string text, bool notify) {
    std::string clean = Sanitize(text, _lineType == InputLineType::MultiLineNewline);
    if (_characterLimit > 0) {
        clean = std::string(TakeCodePoints(clean, static_cast<std::size_t>(_characterLimit)));
    }
    const bool changed = clean != _text;
    _text = std::move(clean);
    _caret = _text.size();
    ForceLabelUpdate();
    if (changed && notify) {
        _onValueChanged.OnNext(_text);
    }
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    ForceLabelUpdate();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    ForceLabelUpdate();
}

void InputField::SetContentType(InputContentType type) {
    _contentType = type;
    ForceLabelUpdate();
}

void InputField::SetCharacterLimit(int limit) {
    _characterLimit = limit < 0 ? 0 : limit;
    // Only text that is now too long is stored again, so otherwise the caret stays where it is.
    // SetText does the cutting and emits the change.
    if (_characterLimit > 0 && CountCodePoints(_text) > static_cast<std::size_t>(_characterLimit)) {
        SetText(_text);
    }
}

std::string InputField::DisplayText() const {
    if (_contentType == InputContentType::Password) {
        return std::string(CountCodePoints(_text), AsteriskChar);
    }
    return _text;
}

void InputField::ForceLabelUpdate() {
    if (Text* label = _textComponent.Get()) {
        label->SetText(DisplayText());
    }
    if (Graphic* placeholder = _placeholder.Get()) {
        placeholder->SetEnabled(_text.empty());
    }
}

void InputField::Select() {
    if (EventSystem* system = EventSystem::Current()) {
        system->SetSelectedGameObject(&GetGameObject());
    }
    // OnSelect may already have focused the field by now; the check keeps the selected event from
    // firing twice. Without an event system this is where focus happens.
    if (!_isFocused && IsInteractable()) {
        Focus();
    }
}

void InputField::Focus() {
    _isFocused = true;
    _caret = _text.size();
    _onSelected.OnNext(_text);
}

void InputField::DeactivateInputField() {
    if (!_isFocused) {
        return;
    }
    // Cleared before the events, so a handler that calls this method again returns at once instead
    // of emitting twice.
    _isFocused = false;
    _onEndEdit.OnNext(_text);
    _onDeselected.OnNext(_text);
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    if (!_isFocused && IsInteractable()) {
        Focus();
    }
}

void InputField::OnDeselect(BaseEventData& eventData) {
    Selectable::OnDeselect(eventData);
    DeactivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    ForceLabelUpdate();
}

void InputField::OnDisable() {
    // Gives up the selection first, so a disabled field does not stay the event system's selected
    // object. If that already ended editing, the call to DeactivateInputField does nothing.
    if (EventSystem* system = EventSystem::Current();
        system != nullptr && system->CurrentSelectedGameObject() == &GetGameObject()) {
        system->SetSelectedGameObject(nullptr);
    }
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::ProcessKey(InputKey key) {
    if (!_isFocused || !IsInteractable()) {
        return;
    }
    switch (key) {
    case InputKey::Backspace: {
        if (_caret == 0) {
            return;
        }
        // Walks back to the lead byte. With the bytes 61 C3 A9 and the caret at 3, start goes from
        // 2 to 1 and two bytes are erased, leaving the caret at 1.
        std::size_t start = _caret - 1;
        while (start > 0 && IsContinuation(_text[start])) {
            --start;
        }
        _text.erase(start, _caret - start);
        _caret = start;
        ForceLabelUpdate();
        _onValueChanged.OnNext(_text);
        return;
    }
    case InputKey::Delete: {
        if (_caret >= _text.size()) {
            return;
        }
        std::size_t end = _caret + 1;
        while (end < _text.size() && IsContinuation(_text[end])) {
            ++end;
        }
        _text.erase(_caret, end - _caret);
        ForceLabelUpdate();
        _onValueChanged.OnNext(_text);
        return;
    }
    case InputKey::Left:
        while (_caret > 0) {
            --_caret;
            if (!IsContinuation(_text[_caret])) {
                break;
            }
        }
        return;
    case InputKey::Right:
        if (_caret < _text.size()) {
            ++_caret;
            while (_caret < _text.size() && IsContinuation(_text[_caret])) {
                ++_caret;
            }
        }
        return;
    case InputKey::Home:
        _caret = 0;
        return;
    case InputKey::End:
        _caret = _text.size();
        return;
    case InputKey::Return:
        if (_lineType == InputLineType::MultiLineNewline) {
            Insert("\n");
            return;
        }
        // A single line treats Return as the end of editing. Deselecting may already do that
        // through OnDeselect; the direct call covers a field that is not the selected object.
        if (EventSystem* system = EventSystem::Current();
            system != nullptr && system->CurrentSelectedGameObject() == &GetGameObject()) {
            system->SetSelectedGameObject(nullptr);
        }
        DeactivateInputField();
        return;
    case InputKey::Paste:
        Insert(Clipboard::Text());
        return;
    }
}

void InputField::ProcessText(std::string_view utf8) {
    if (!_isFocused || !IsInteractable()) {
        return;
    }
    Insert(utf8);
}

void InputField::Insert(std::string_view utf8) {
    std::string clean = Sanitize(utf8, _lineType == InputLineType::MultiLineNewline);
    if (_characterLimit > 0) {
        // Room is what the limit leaves: with a limit of 10 and 8 code points stored, at most 2
        // are taken. Comparing first keeps the unsigned subtraction from wrapping.
        const std::size_t used = CountCodePoints(_text);
        const std::size_t room = used >= static_cast<std::size_t>(_characterLimit)
                                     ? 0
                                     : static_cast<std::size_t>(_characterLimit) - used;
        clean = std::string(TakeCodePoints(clean, room));
    }
    // Input that was dropped entirely, or that meets a full field, leaves the text alone and emits
    // nothing.
    if (clean.empty()) {
        return;
    }
    _text.insert(_caret, clean);
    _caret += clean.size();
    ForceLabelUpdate();
    _onValueChanged.OnNext(_text);
}

} // namespace Platform

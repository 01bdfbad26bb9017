#pragma once

// An editable text line. The player sends key presses and typed text to the
// focused field (the event system's selected object) through ProcessKey and
// ProcessText; a press on the field selects it, which focuses it with the
// caret at the end. Edits are in Unicode code points on UTF-8 text: invalid
// UTF-8 and control characters from the player are dropped, never stored.
//
// The label (a Text) shows the text, or, with the Password content type,
// one mask character per code point; the placeholder graphic is shown only
// while the text is empty. Main thread only.

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Selectable.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

class Graphic;
class Text;

enum class InputContentType { Standard, Password };
enum class InputLineType { SingleLine, MultiLineNewline };

enum class InputKey { Backspace, Delete, Left, Right, Home, End, Return, Paste };

class InputField : public Selectable {
public:
    static constexpr char AsteriskChar = '*';

    const std::string& GetText() const { return _text; }
    // Replaces the text (cut to the character limit), moves the caret to
    // its end, updates the label and emits OnValueChanged when it changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    Text* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    // Any graphic; its colour is the placeholder colour.
    Graphic* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    InputContentType ContentType() const { return _contentType; }
    // Takes effect on the label at once.
    void SetContentType(InputContentType type);
    InputLineType LineType() const { return _lineType; }
    void SetLineType(InputLineType type) { _lineType = type; }
    // Most code points the text may hold; 0 means no limit.
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);

    bool IsFocused() const { return _isFocused; }
    // The caret as a byte offset into the text, always on a code point start.
    std::size_t CaretPosition() const { return _caret; }

    // Focuses the field (through the event system when there is one).
    void Select();
    // Ends editing: emits OnEndEdit and drops the focus.
    void DeactivateInputField();

    // Called by the player for the focused field; ignored unless focused
    // and interactable. Paste reads the device clipboard.
    void ProcessKey(InputKey key);
    void ProcessText(std::string_view utf8);

    // Redraws the label from the text now.
    void ForceLabelUpdate();

    // The text after every change made by editing or SetText.
    Observable<std::string> OnValueChanged() const { return _onValueChanged; }
    // The text when editing ends (deselection, Return on a single line).
    Observable<std::string> OnEndEdit() const { return _onEndEdit; }
    // The text when the field gains or loses the focus.
    Observable<std::string> OnFieldSelected() const { return _onSelected; }
    Observable<std::string> OnFieldDeselected() const { return _onDeselected; }

    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    // The text as the label shows it.
    std::string DisplayText() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Insert(std::string_view utf8);
    void ChangeText(std::string text, bool notify);
    void Focus();

    std::string _text;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    InputContentType _contentType = InputContentType::Standard;
    InputLineType _lineType = InputLineType::SingleLine;
    int _characterLimit = 0;
    std::size_t _caret = 0;
    bool _isFocused = false;
    Subject<std::string> _onValueChanged;
    Subject<std::string> _onEndEdit;
    Subject<std::string> _onSelected;
    Subject<std::string> _onDeselected;
};

} // namespace Platform

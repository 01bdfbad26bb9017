/*
 * Drives a text input field through simulated presses, typed text and key presses, then checks its
 * text, its label, its placeholder and the events it raises. The fixture builds one field on the
 * canvas and records each changed value and each finished edit in two vectors that the tests
 * compare at the end. Typing needs focus, so most tests press the field first. Text that comes in
 * by typing, pasting or assignment is expected to pass the same cleaning.
 */
#include "EventTestSupport.h"
#include "Platform/Device/Clipboard.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr glm::vec2 Centre{540, 1200};

class InputFieldTest : public Testing::EventFixture {
protected:
    // The label and placeholder are handed to the field before the subscriptions are made, so the
    // recorded events come only from what a test does.
    InputFieldTest() {
        GameObject& object = Place(_canvasObject, "Input", Centre, {600, 100});
        _label = &AddRect(object, "Text", {580, 80}).AddComponent<Text>();
        _placeholder = &AddRect(object, "Placeholder", {580, 80}).AddComponent<Image>();
        _field = &object.AddComponent<InputField>();
        _field->SetTextComponent(_label);
        _field->SetPlaceholder(_placeholder);
        _changes.Add(
            _field->OnValueChanged().Subscribe([this](const std::string& text) { _values.push_back(text); }));
        _changes.Add(
            _field->OnEndEdit().Subscribe([this](const std::string& text) { _endEdits.push_back(text); }));
    }

    // A fatal assertion in a helper returns from the helper alone, so a test goes on after a
    // failed focus and its later checks fail too.
    void Focus() {
        Gesture(Centre);
        ASSERT_TRUE(_field->IsFocused());
    }

    InputField* _field = nullptr;
    Text* _label = nullptr;
    Image* _placeholder = nullptr;
    std::vector<std::string> _values;
    std::vector<std::string> _endEdits;
    // Declared after the vectors, so it is destroyed before them; the subscribed lambdas write
    // into those vectors through this.
    CompositeDisposable _changes;
};

// é takes two bytes in UTF-8 and € three, so a caret that counted bytes would cut them apart. Home
// and two Rights put the caret after é, where Backspace gives "hll"; € then goes in at that spot,
// Delete takes the l after it, and the last Backspace removes € whole.
TEST_F(InputFieldTest, TypingAndDeletingEditAtTheCaretInWholeCodePoints) {
    struct Step {
        const char* text;
        InputKey key;
        const char* expected;
    };
    // Either text is typed or the key is pressed (text empty).
    const std::vector<Step> steps = {
        {"héllo", InputKey::End, "héllo"}, {"", InputKey::Backspace, "héll"},
        {"", InputKey::Home, "héll"},      {"", InputKey::Right, "héll"},
        {"", InputKey::Right, "héll"},     {"", InputKey::Backspace, "hll"},
        {"€", InputKey::End, "h€ll"},      {"", InputKey::Delete, "h€l"},
        {"", InputKey::Left, "h€l"},       {"", InputKey::Right, "h€l"},
        {"", InputKey::Backspace, "hl"},   {"", InputKey::End, "hl"},
    };
    Focus();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.expected);
        // Rows that type text carry End only as a filler; the key is read just when the text is
        // empty.
        if (*step.text != '\0') {
            _field->ProcessText(step.text);
        } else {
            _field->ProcessKey(step.key);
        }
        EXPECT_EQ(_field->GetText(), step.expected);
        EXPECT_EQ(_label->GetText(), step.expected);
    }
    // One value per real change: navigation keys change nothing.
    EXPECT_THAT(_values, ElementsAre("héllo", "héll", "hll", "h€ll", "h€l", "hl"));
}

// "pä55" is five bytes but four code points, hence four mask characters. The real text stays
// readable through GetText while only the label is masked.
TEST_F(InputFieldTest, PasswordShowsOneMaskPerCodePointAndSwitchesBack) {
    Focus();
    _field->SetContentType(InputContentType::Password);
    _field->ProcessText("pä55");

    EXPECT_EQ(_label->GetText(), "****");
    EXPECT_EQ(_field->GetText(), "pä55");

    _field->SetContentType(InputContentType::Standard);
    EXPECT_EQ(_label->GetText(), "pä55");
    _field->SetContentType(InputContentType::Password);
    // An explicit label refresh must keep the mask and not write the plain text.
    _field->ForceLabelUpdate();
    EXPECT_EQ(_label->GetText(), "****");
}

TEST_F(InputFieldTest, PlaceholderShowsOnlyWhileEmpty) {
    EXPECT_TRUE(_placeholder->Enabled());
    _field->SetText("x");
    EXPECT_FALSE(_placeholder->Enabled());
    Focus();
    // This empties the field only if the caret stands after the "x" once the press has given
    // focus.
    _field->ProcessKey(InputKey::Backspace);
    EXPECT_TRUE(_placeholder->Enabled());
    EXPECT_THAT(_values, ElementsAre("x", ""));
}

TEST_F(InputFieldTest, OutsideTextIsCleanedAndLimited) {
    struct Case {
        const char* name;
        InputLineType lineType;
        int limit;
        // Raw bytes, valid or not. The literals below are split after some hex escapes because a
        // following letter such as c would be read as one more hex digit.
        std::string typed;
        std::string expected;
    };
    // In the invalid row \xff cannot occur in UTF-8, \xc3 lacks its continuation byte so the "("
    // after it survives, and \xed\xa0\x80 encodes a surrogate. \xc0\xaf is a two-byte form of a
    // one-byte character. With several lines allowed, \r\n and a lone \r each become one \n. A
    // limit of 0 means none.
    const std::vector<Case> cases = {
        {"control characters dropped", InputLineType::SingleLine, 0,
         "a\tb\x01"
         "c\x7f",
         "abc"},
        {"invalid utf-8 dropped", InputLineType::SingleLine, 0,
         "a\xff\xc3(b\xed\xa0\x80"
         "c",
         "a(bc"},
        {"overlong form dropped", InputLineType::SingleLine, 0,
         "a\xc0\xaf"
         "b",
         "ab"},
        {"single line drops breaks", InputLineType::SingleLine, 0, "a\r\nb\nc", "abc"},
        {"multi line keeps breaks", InputLineType::MultiLineNewline, 0, "a\r\nb\rc", "a\nb\nc"},
        {"limit in code points", InputLineType::SingleLine, 3, "äöüß", "äöü"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Emptied first, so that text from the case before does not count towards the new limit.
        _field->SetTextWithoutNotify("");
        _field->SetLineType(test.lineType);
        _field->SetCharacterLimit(test.limit);
        Focus();
        _field->ProcessText(test.typed);
        EXPECT_EQ(_field->GetText(), test.expected);
        // A full field must refuse one more character. Without a limit the z may go in, and
        // SetText below replaces it.
        _field->ProcessText("z");
        if (test.limit > 0) {
            EXPECT_EQ(_field->GetText(), test.expected);
        }
        _field->SetText(test.typed);
        EXPECT_EQ(_field->GetText(), test.expected);
    }
}

TEST_F(InputFieldTest, PressSelectsAndPressElsewhereEndsTheEdit) {
    std::vector<std::string> selected;
    std::vector<std::string> deselected;
    _changes.Add(
        _field->OnFieldSelected().Subscribe([&](const std::string& text) { selected.push_back(text); }));
    _changes.Add(
        _field->OnFieldDeselected().Subscribe([&](const std::string& text) { deselected.push_back(text); }));

    // Without focus, typed text is dropped.
    _field->ProcessText("ignored");
    EXPECT_EQ(_field->GetText(), "");

    Focus();
    EXPECT_EQ(_events->CurrentSelectedGameObject(), &_field->GetGameObject());
    _field->ProcessText("hi");
    // The field covers x 240 to 840 and y 1150 to 1250, so this press lands outside it.
    Gesture({100, 100});

    EXPECT_FALSE(_field->IsFocused());
    EXPECT_EQ(_events->CurrentSelectedGameObject(), nullptr);
    // Each event carries the text at its moment: empty on selection, "hi" on leaving.
    EXPECT_THAT(selected, ElementsAre(""));
    EXPECT_THAT(deselected, ElementsAre("hi"));
    EXPECT_THAT(_endEdits, ElementsAre("hi"));
}

TEST_F(InputFieldTest, ReturnEndsASingleLineAndBreaksAMultiLine) {
    Focus();
    _field->ProcessText("one");
    _field->ProcessKey(InputKey::Return);
    EXPECT_FALSE(_field->IsFocused());
    EXPECT_THAT(_endEdits, ElementsAre("one"));

    _field->SetLineType(InputLineType::MultiLineNewline);
    // The text "one" is still there and the caret is at its end, so Return appends the break.
    Focus();
    _field->ProcessKey(InputKey::Return);
    EXPECT_TRUE(_field->IsFocused());
    EXPECT_EQ(_field->GetText(), "one\n");
}

TEST_F(InputFieldTest, PasteInsertsTheClipboardTextCleaned) {
    Clipboard::SetText("pasted\nline");
    Focus();
    _field->ProcessText("[]");
    // Moves the caret between the brackets, which shows that the paste goes in at the caret and
    // not at the end.
    _field->ProcessKey(InputKey::Left);
    _field->ProcessKey(InputKey::Paste);
    EXPECT_EQ(_field->GetText(), "[pastedline]");
    // The clipboard is static, so its text would otherwise carry over into other tests.
    Clipboard::SetText("");
}

TEST_F(InputFieldTest, NotInteractableFieldIgnoresInput) {
    Focus();
    // Turning interaction off must drop the focus at once, without a press elsewhere.
    _field->SetInteractable(false);
    EXPECT_FALSE(_field->IsFocused());
    _field->ProcessText("x");
    EXPECT_EQ(_field->GetText(), "");
    // Pressed directly, since Focus would assert that the field gained focus.
    Gesture(Centre);
    EXPECT_FALSE(_field->IsFocused());
}

} // namespace

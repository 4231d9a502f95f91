/*
 * Types, pastes and presses keys into a text field built from a panel, a text and a placeholder,
 * and checks its contents, caret and focus. A press on the field has to come first, since text
 * typed before it is ignored. The fixture's listeners collect each changed value and each finished
 * edit, so the tests can look at what was reported as well as at what is shown.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using engine::Input;
using engine::InputField;
using engine::KeyCode;

namespace {

class WalletField : public ::testing::Test {
protected:
    // The children are made first because the field is then pointed at both texts. The listeners
    // are in place before the first frame, so no report from a test is missed.
    WalletField() {
        engine::GameObject& box = ui.Panel("address", {960, 540}, {1200, 120}, {40, 40, 40});
        engine::GameObject& shown = ui.scene().CreateObject("Text", &box);
        engine::RectTransform::Of(shown).StretchToParent();
        auto& text = shown.AddComponent<engine::Text>();
        // Overflow keeps a long address on one line instead of wrapping it in the box.
        text.horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
        text.alignment = engine::TextAnchor::MiddleLeft;
        engine::GameObject& hint = ui.scene().CreateObject("Placeholder", &box);
        engine::RectTransform::Of(hint).StretchToParent();
        hint.AddComponent<engine::Text>().text = "Wallet address";
        field = &box.AddComponent<InputField>();
        field->textComponent = &text;
        field->placeholder = hint.GetComponent<engine::Text>();
        field->onValueChanged.AddListener([this](const std::string& value) { changes.push_back(value); });
        field->onEndEdit.AddListener([this](const std::string& value) { ended.push_back(value); });
        ui.drawn.host.Frames(1);
    }
    void Type(std::string_view text) {
        Input::QueueText(text);
        ui.drawn.host.Frames(1);
    }
    // Down and up come in separate frames, so the field sees a key held for one frame and then let
    // go.
    void Press(KeyCode key) {
        Input::QueueKey(key, true);
        ui.drawn.host.Frames(1);
        Input::QueueKey(key, false);
        ui.drawn.host.Frames(1);
    }
    // Control goes down in the same frame as the key. Its release is queued after Press has run
    // its frames, so it waits for the next frame a test runs.
    void Chord(KeyCode key) {
        Input::QueueKey(KeyCode::LeftControl, true);
        Press(key);
        Input::QueueKey(KeyCode::LeftControl, false);
    }

    // Declared before the scene: tearing the scene down ends the edit, which still reports here.
    std::vector<std::string> changes, ended;
    UiScene ui;
    InputField* field = nullptr;
};

}  // namespace

TEST_F(WalletField, APressFocusesItAndTypingEditsAtTheCaret) {
    Type("ignored while unfocused");
    EXPECT_EQ(field->text(), "");
    ui.Tap({960, 540});
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(ui.ui->pressTakenByUi());
    Type("0xabc");
    // The caret goes from 5 to 4, Backspace takes the b and leaves it at 3, and the typed B brings
    // it back to 4.
    Press(KeyCode::LeftArrow);
    Press(KeyCode::Backspace);
    Type("B");
    EXPECT_EQ(field->text(), "0xaBc");
    EXPECT_EQ(field->caretPosition(), 4u);
    Press(KeyCode::Home);
    // Delete takes the character after the caret, here the leading 0, where Backspace takes the
    // one before.
    Press(KeyCode::Delete);
    EXPECT_EQ(field->text(), "xaBc");
    // The shown text follows the value, and the placeholder is hidden as long as there is
    // something to show.
    EXPECT_EQ(field->textComponent->text, "xaBc");
    EXPECT_FALSE(field->placeholder->gameObject().activeSelf());
    EXPECT_EQ(changes.back(), "xaBc");
}

TEST_F(WalletField, PasteDropsLineBreaksAndTheLimitCutsWholeCharacters) {
    field->characterLimit = 6;
    ui.Tap({960, 540});
    // Four plain characters, a line break and three times é, which is two bytes in UTF-8. Without
    // the break, six characters fit: the four and two é, eight bytes in all. Counting bytes would
    // have let in just one é.
    Input::SetClipboardText("0x12\n\xC3\xA9\xC3\xA9\xC3\xA9");
    Chord(KeyCode::V);
    EXPECT_EQ(field->text(), "0x12\xC3\xA9\xC3\xA9");
    Type("z");
    EXPECT_EQ(field->text(), "0x12\xC3\xA9\xC3\xA9");
    // Backspace removes both bytes of the é; taking one would leave broken UTF-8.
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "0x12\xC3\xA9");
}

TEST_F(WalletField, ReturnOrAPressElsewhereEndsTheEdit) {
    ui.Tap({960, 540});
    Type("abc");
    Press(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
    ui.Tap({960, 540});
    ui.Tap({100, 100});
    EXPECT_FALSE(field->isFocused());
    // The second edit is reported too, although nothing was typed in it.
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(WalletField, ReadOnlyCanBeFocusedAndCopiedButNotChanged) {
    // The value is set before the field becomes read-only, so there is something to protect and to
    // copy.
    field->SetText("0xfeed");
    field->readOnly = true;
    ui.Tap({960, 540});
    Type("x");
    Press(KeyCode::Backspace);
    // Other text on the clipboard shows that the paste is refused, and later that the copy really
    // replaced it.
    Input::SetClipboardText("other");
    Chord(KeyCode::V);
    EXPECT_EQ(field->text(), "0xfeed");
    Chord(KeyCode::C);
    EXPECT_EQ(Input::GetClipboardText(), "0xfeed");
}

TEST_F(WalletField, TheCaretBlinksWhileFocused) {
    // The caret takes the text's colour. The field is empty, so yellow pixels can come from the
    // caret alone.
    field->textComponent->color = engine::Color::FromBytes(255, 255, 0);
    field->textComponent->fontSize = 80;
    ui.Tap({960, 540});
    ui.drawn.Draw();
    // Looks for one exactly yellow pixel anywhere in the frame, so the caret's place need not be
    // known.
    const auto caretColumnLit = [this] {
        for (int y = 0; y < ui.drawn.frame->h; ++y) {
            for (int x = 0; x < ui.drawn.frame->w; ++x) {
                if (ui.drawn.At(x, y) == (Rgb{255, 255, 0})) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(caretColumnLit());
    // Half a second later the caret is in the dark part of its blink.
    ui.drawn.host.Seconds(0.5);
    ui.drawn.Draw();
    EXPECT_FALSE(caretColumnLit());
}

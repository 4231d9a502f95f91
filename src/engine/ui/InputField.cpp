/*
 * Holds a one-line UTF-8 string and a caret byte offset, and edits both from the frame's keys
 * while the field has focus. Insert and SetText strip control bytes and apply the limit; edits
 * then go through Changed, which updates the display before listeners hear of them. Focus is
 * shared with UiSystem, so the field's own flag and the system's pointer have to change together.
 * The caret must stay on a character boundary inside the text, because it is used directly as an
 * insert and erase position.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputCaret.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so a character starts at a byte that fails this
// test. The pair C3 A9 is one character: only A9 matches.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t PreviousCharacter(const std::string& s, size_t at) {
    // The offset is unsigned, so stepping back from 0 would wrap round.
    if (at == 0) return 0;
    do {
        --at;
    } while (at > 0 && IsContinuationByte(s[at]));
    return at;
}

size_t NextCharacter(const std::string& s, size_t at) {
    if (at >= s.size()) return s.size();
    do {
        ++at;
    } while (at < s.size() && IsContinuationByte(s[at]));
    return at;
}

size_t CharacterCount(std::string_view s) {
    size_t n = 0;
    for (char c : s) n += IsContinuationByte(c) ? 0 : 1;
    return n;
}

/// The first `count` characters of s (whole characters only).
std::string_view FirstCharacters(std::string_view s, size_t count) {
    size_t at = 0;
    for (size_t n = 0; n < count && at < s.size(); ++n) {
        do {
            ++at;
        } while (at < s.size() && IsContinuationByte(s[at]));
    }
    return s.substr(0, at);
}

/// Typed or pasted text without control characters: a one-line field holds no line breaks or tabs.
std::string Printable(std::string_view typed) {
    std::string out;
    for (char c : typed) {
        // The cast matters where char is signed: bytes of multi-byte characters would be negative
        // there and be dropped as control characters.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    }
    return out;
}

}  // namespace

void InputField::Awake() {
    Selectable::Awake();
    if (!gameObject().GetComponent<InputCaret>()) gameObject().AddComponent<InputCaret>(*this);
    SyncDisplay();
}

void InputField::SetText(std::string text) {
    std::string cleaned = Printable(text);
    if (characterLimit > 0) cleaned = std::string(FirstCharacters(cleaned, size_t(characterLimit)));
    const bool changed = cleaned != m_text;
    m_text = std::move(cleaned);
    m_caret = m_text.size();
    if (changed) Changed();
    // Runs even when the text is unchanged, so a display component assigned since the last sync is
    // brought up to date.
    SyncDisplay();
}

void InputField::ActivateInputField() {
    if (m_focused || !isActiveAndEnabled()) return;
    // Comes before text input is switched on, because taking focus from another field makes that
    // field switch it off.
    scene().GetService<UiSystem>().Focus(this);
    m_focused = true;
    m_caret = m_text.size();
    Input::SetTextInputActive(true);
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared first: Focus(nullptr) calls back into this method, and the check above then stops it
    // from ending the edit twice.
    m_focused = false;
    if (UiSystem* ui = scene().FindService<UiSystem>(); ui && ui->focused() == this) ui->Focus(nullptr);
    Input::SetTextInputActive(false);
    onEndEdit.Invoke(m_text);
}

void InputField::OnPointerDown() {
    Selectable::OnPointerDown();
    if (interactable()) ActivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Insert(std::string_view typed) {
    std::string piece = Printable(typed);
    if (characterLimit > 0) {
        // The min keeps the unsigned subtraction from wrapping when the text is already over the
        // limit. With limit 5 and 3 characters there is room for 2.
        const size_t room = size_t(characterLimit) - std::min(size_t(characterLimit), CharacterCount(m_text));
        piece = std::string(FirstCharacters(piece, room));
    }
    if (piece.empty()) return;
    m_text.insert(m_caret, piece);
    m_caret += piece.size();
    Changed();
}

void InputField::ProcessTyping() {
    if (!m_focused) return;
    if (Input::controlHeld() && Input::GetKeyDown(KeyCode::C)) Input::SetClipboardText(m_text);
    if (Input::GetKeyDownOrRepeat(KeyCode::LeftArrow)) m_caret = PreviousCharacter(m_text, m_caret);
    if (Input::GetKeyDownOrRepeat(KeyCode::RightArrow)) m_caret = NextCharacter(m_text, m_caret);
    if (Input::GetKeyDown(KeyCode::Home)) m_caret = 0;
    if (Input::GetKeyDown(KeyCode::End)) m_caret = m_text.size();
    // Copying and caret movement above stay available to a read-only field.
    if (!readOnly && interactable()) {
        if (Input::GetKeyDownOrRepeat(KeyCode::Backspace) && m_caret > 0) {
            const size_t from = PreviousCharacter(m_text, m_caret);
            m_text.erase(from, m_caret - from);
            // The caret is moved before Changed, so listeners never see it beyond the shortened
            // text.
            m_caret = from;
            Changed();
        }
        if (Input::GetKeyDownOrRepeat(KeyCode::Delete) && m_caret < m_text.size()) {
            m_text.erase(m_caret, NextCharacter(m_text, m_caret) - m_caret);
            Changed();
        }
        if (Input::controlHeld() && Input::GetKeyDown(KeyCode::V)) Insert(Input::GetClipboardText());
        Insert(Input::inputString());
    }
    SyncDisplay();
    // Checked last, so onEndEdit hears text that includes this frame's typing.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
        Input::GetKeyDown(KeyCode::Escape)) {
        DeactivateInputField();
    }
}

void InputField::Changed() {
    SyncDisplay();
    onValueChanged.Invoke(m_text);
}

void InputField::SyncDisplay() {
    if (Text* shown = textComponent.get()) shown->text = m_text;
    if (Graphic* hint = placeholder.get()) hint->gameObject().SetActive(m_text.empty());
}

}  // namespace engine

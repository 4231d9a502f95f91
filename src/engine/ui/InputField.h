#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class Text;

/// A one-line text entry. A press focuses it (and asks the platform for typed text); typing, the
/// editing keys, and Ctrl+V (paste from the clipboard) edit at the caret; Return, Escape or a press
/// elsewhere ends the edit. Ctrl+C copies the whole text. A read-only field can be focused and
/// copied from but not changed. Line breaks in pasted text are dropped.
class InputField : public Selectable {
public:
    /// Shows the text (kept in step with text()).
    Ref<Text> textComponent;
    /// Shown while the text is empty.
    Ref<Graphic> placeholder;
    bool readOnly = false;
    /// Most characters (code points) the field holds; 0 for no limit.
    int characterLimit = 0;

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return m_text; }
    /// Replaces the text (cut to the limit) and puts the caret at its end; listeners hear a change.
    void SetText(std::string text);
    bool isFocused() const { return m_focused; }
    /// The caret as a byte offset into text().
    size_t caretPosition() const { return m_caret; }

    /// Focuses the field as a press on it would.
    void ActivateInputField();
    /// Ends editing: onEndEdit hears the text.
    void DeactivateInputField();
    /// Applies this frame's typing and editing keys; the UI system calls it while focused.
    void ProcessTyping();

    void OnPointerDown() override;
    void Awake() override;
    void OnDisable() override;

private:
    void Insert(std::string_view typed);
    void Changed();
    void SyncDisplay();

    std::string m_text;
    size_t m_caret = 0;
    bool m_focused = false;
};

}  // namespace engine

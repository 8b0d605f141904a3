#pragma once
#include <string>

#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A text entry: a press gives it the keyboard focus and starts SDL text input; typed text is added up
// to the character limit, Backspace removes the last character, Return submits (a new line in a
// multi-line field), Escape or a press elsewhere ends the editing. A password field shows one mask
// character per character. What was typed is shown as it is, never read as rich text.
class InputField : public Selectable, public ISelectHandler {
public:
    Text* textComponent = nullptr;
    // Shown while the field is empty.
    Graphic* placeholder = nullptr;
    // Characters (not bytes); 0 means no limit.
    int characterLimit = 0;
    bool multiLine = false;
    bool password = false;
    std::string maskCharacter = "*";

    // Only when the text really changed.
    UIEvent<std::string> onValueChanged;
    // Return in a single-line field.
    UIEvent<std::string> onSubmit;
    // The focus was lost (after a submit too).
    UIEvent<std::string> onEndEdit;

    const std::string& text() const { return value; }
    // Cut to the character limit; notifies when that changed the text.
    void SetText(const std::string& newText);
    void SetTextWithoutNotify(const std::string& newText);
    bool isFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void Start() override;
    void OnDisable() override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const std::string& utf8) override;
    void OnKeyDown(SDL_Keycode key) override;

    static int CharacterCount(const std::string& utf8);

private:
    void Set(const std::string& newText, bool notify);
    void UpdateLabel();
    std::string value;
    bool focused = false;
};

}  // namespace engine

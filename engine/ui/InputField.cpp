/*
 * Edits a UTF-8 string while the field has the focus. Typing, Backspace, new lines and calls from
 * code all go through Set, which limits and filters the text, stores it, refreshes the label and
 * only then notifies, so listeners find the finished state. OnSelect and OnDeselect switch the
 * focus together with SDL text input.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RichText.h"

namespace engine {
namespace {
// In UTF-8 the bytes after a character's first have the form 10xxxxxx, so counting the others
// counts characters.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first `limit` characters of a UTF-8 text (all of it when limit is 0).
std::string Cut(const std::string& s, int limit) {
    if (limit <= 0) return s;
    int count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(s[i])) continue;
        // The cut waits for the next character to begin, so the last one kept has all its bytes:
        // "aéb" with limit 2 is cut at byte 3, after both bytes of é.
        if (count == limit) return s.substr(0, i);
        ++count;
    }
    return s;
}

void StartTextInput() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}
void StopTextInput() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}
}  // namespace

int InputField::CharacterCount(const std::string& utf8) {
    int n = 0;
    for (char c : utf8)
        if (!IsContinuation(c)) ++n;
    return n;
}

void InputField::Start() { UpdateLabel(); }

void InputField::SetText(const std::string& newText) { Set(newText, true); }
void InputField::SetTextWithoutNotify(const std::string& newText) { Set(newText, false); }

void InputField::Set(const std::string& newText, bool notify) {
    std::string next = Cut(newText, characterLimit);
    if (!multiLine) std::erase_if(next, [](char c) { return c == '\n' || c == '\r'; });
    // Compared after the cut, so typing into a full field notifies nobody.
    if (next == value) return;
    value = std::move(next);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(value);
}

void InputField::UpdateLabel() {
    if (textComponent) {
        std::string shown;
        if (password)
            for (int i = CharacterCount(value); i > 0; --i) shown += maskCharacter;
        else
            shown = value;
        textComponent->text = textComponent->richText ? RichText::Escape(shown) : shown;
    }
    if (placeholder) placeholder->SetEnabled(value.empty());
}

void InputField::ActivateInputField() { EventSystem::SetSelected(gameObject); }

void InputField::DeactivateInputField() {
    // OnDeselect clears focused before it invokes onEndEdit, so the check below cannot end the
    // same edit twice.
    if (EventSystem::currentSelected() == gameObject) EventSystem::SetSelected(nullptr);
    // The event system skips an object that is being switched off.
    if (focused) OnDeselect();
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::OnSelect() {
    if (!isActiveAndEnabled() || !IsInteractable() || focused) return;
    focused = true;
    StartTextInput();
}

void InputField::OnDeselect() {
    if (!focused) return;
    focused = false;
    StopTextInput();
    onEndEdit.Invoke(value);
}

void InputField::OnTextInput(const std::string& utf8) {
    if (!focused) return;
    // Bytes are compared as unsigned: with a signed char, those from 0x80 up would be negative and
    // lost as control characters.
    std::string typed;
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) typed += c;
    if (typed.empty()) return;
    Set(value + typed, true);
}

void InputField::OnKeyDown(SDL_Keycode key) {
    if (!focused) return;
    switch (key) {
        case SDLK_BACKSPACE: {
            if (value.empty()) return;
            // Steps back to the character's first byte, so é goes as a whole.
            size_t end = value.size() - 1;
            while (end > 0 && IsContinuation(value[end])) --end;
            Set(value.substr(0, end), true);
            return;
        }
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (multiLine) {
                Set(value + "\n", true);
                return;
            }
            // Submit comes first; the deactivation after it leads to onEndEdit.
            onSubmit.Invoke(value);
            DeactivateInputField();
            return;
        case SDLK_ESCAPE: DeactivateInputField(); return;
        default: return;
    }
}

}  // namespace engine

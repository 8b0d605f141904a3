/*
 * Refits a text in LateUpdate when its string or box differs from the last one fitted.
 */
#include "game/core/ui/FitTextToBox.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

bool FitTextToBox::Fits(engine::Text& text) {
    auto* rt = text.rectTransform();
    if (!rt) return true;
    const engine::Vector2 box = rt->size();
    // Half a unit of slack absorbs rounding: a box 40 high accepts 40.5.
    if (text.preferredHeight() > box.y + 0.5f) return false;
    return text.enableWordWrapping || text.preferredWidth() <= box.x + 0.5f;
}

void FitTextToBox::Fit(engine::Text& text, float maxSize, float minSize) {
    // Restarting from the largest size lets shortened text grow back; at minSize it stops, fitting
    // or not.
    text.fontSize = maxSize;
    while (text.fontSize - 1 >= minSize && !Fits(text)) text.fontSize -= 1;
}

void FitTextToBox::LateUpdate() {
    auto* text = GetComponent<engine::Text>();
    if (!text || !text->rectTransform()) return;
    const engine::Vector2 box = text->rectTransform()->size();
    if (text->text == fittedText && box == fittedBox) return;
    fittedText = text->text;
    fittedBox = box;
    Fit(*text, maxSize, minSize);
}

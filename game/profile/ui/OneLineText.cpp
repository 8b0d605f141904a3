#include "game/profile/ui/OneLineText.h"

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/core/ui/FitTextToBox.h"

void OneLineText::Show(engine::Text* text, const std::string& name, const std::string& suffix, float size) {
    if (!text) return;
    text->enableWordWrapping = false;
    text->text = engine::RichText::Escape(name) + suffix;
    FitTextToBox::Fit(*text, size, FitTextToBox::MIN_SIZE);
    if (FitTextToBox::Fits(*text)) return;
    // Cut whole characters off the end of the name (never inside a UTF-8 sequence) until it fits.
    std::size_t keep = name.size();
    while (keep > 0) {
        --keep;
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
        text->text = engine::RichText::Escape(name.substr(0, keep)) + "..." + suffix;
        if (FitTextToBox::Fits(*text)) return;
    }
}

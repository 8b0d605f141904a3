#include "game/profile/RelicSubStatUI.h"

namespace {
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
}  // namespace

std::string RelicSubStatUI::DisplayStatName(std::string_view statName) {
    std::string text(statName);
    ReplaceAll(text, " Boost", "%");
    ReplaceAll(text, "Regeneration Rate", "Regen%");
    return text;
}

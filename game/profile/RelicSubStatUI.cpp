/*
 * Fills one stat row. The set-up from a sub-affix looks up the icon, shortens the name and passes
 * both to the plain set-up, then colours the two texts; the plain set-up leaves the colours alone.
 */
#include "game/profile/RelicSubStatUI.h"

#include "game/profile/ui/ProfileIcon.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RichText.h"
#include "game/profile/MihomoManager.h"

namespace {
// The search resumes behind the inserted text, so a replacement is not replaced again. The text to
// look for must not be empty.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
}  // namespace

// "Energy Regeneration Rate" becomes "Energy Regen%".
std::string RelicSubStatUI::DisplayStatName(std::string_view statName) {
    std::string text(statName);
    ReplaceAll(text, " Boost", "%");
    ReplaceAll(text, "Regeneration Rate", "Regen%");
    return text;
}

void RelicSubStatUI::Setup(const MihomoAPIHandler::SubAffixInfo& subAffixInfo, bool isPreferredStat) {
    const std::string name = subAffixInfo.Name.value_or("");
    // The icon is looked up by the full name; only the label gets the short form.
    Setup(MihomoManager::Instance ? MihomoManager::Instance->GetStatIcon(name) : nullptr, DisplayStatName(name),
          subAffixInfo.Display.value_or(""));
    // White is set explicitly, so a reused row loses an earlier highlight.
    const engine::Color color = isPreferredStat ? preferredStatColor : engine::Color::White();
    if (statName) statName->color = color;
    if (statValue) statValue->color = color;
}

void RelicSubStatUI::Setup(engine::SpritePtr icon, const std::string& name, const std::string& value) {
    ProfileIcon::Show(statIcon, std::move(icon));
    if (statName) statName->text = engine::RichText::Escape(name);
    if (statValue) statValue->text = engine::RichText::Escape(value);
}

void RelicSubStatUI::SetScale(engine::Vector3 scale) {
    if (statIcon) statIcon->gameObject->transform()->localScale = scale;
    if (statValue) statValue->gameObject->transform()->localScale = scale;
    if (statName) statName->fontSize = NAME_FONT_SIZE * scale.x;
}

/*
 * Fills a shop entry with a pack's name and fruit sprites, and builds price strings as rich text
 * with an inline currency sprite. Setup stores the pack first because SpawnFruitSprites reads it
 * from the member.
 */
#include "game/arcade/fruit/FruitSkinButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/core/ui/ContentSprites.h"

void FruitSkinButton::Setup(const std::shared_ptr<SuikaSkinPack>& pack) {
    skinPack = pack;
    // Escaped so that markup characters in a pack name show as text instead of being parsed as
    // tags.
    if (nameText && pack) nameText->text = engine::RichText::Escape(pack->name);
    SpawnFruitSprites();
}

void FruitSkinButton::SpawnFruitSprites() {
    if (!fruitsHolder || !skinPack) return;
    // Stops at the shorter of the two lists, so surplus children keep their old image.
    for (int i = 0; i < fruitsHolder->childCount() && i < static_cast<int>(skinPack->fruitSkins.size()); ++i)
        if (auto* image = fruitsHolder->GetChild(i)->GetComponent<engine::Image>())
            image->sprite = ContentSprites::Get(skinPack->fruitSkins[static_cast<std::size_t>(i)].normalSprite);
}

const char* FruitSkinButton::CurrencySprite(CurrencyType type) {
    switch (type) {
        case CurrencyType::StarRailPass: return "star-rail-pass";
        case CurrencyType::StarRailSpecialPass: return "ticket";
        case CurrencyType::StellarJade: return "stellar-jade";
        case CurrencyType::GoldenTrash: return "golden-trash";
        case CurrencyType::MiniGameTicket: return "minigame-ticket";
    }
    return "stellar-jade";
}

std::string FruitSkinButton::PriceText(const Currency& price) {
    return std::to_string(price.amount) + " <size=30><sprite name=" + CurrencySprite(price.currencyType) + "></size>";
}

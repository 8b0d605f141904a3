#pragma once
#include <SDL_ttf.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "tools/contentgen/Canvas.h"

// Draws the card game's pictures: the 52 playing cards, a face for every joker, tarot, planet and
// pack named in cards/faces.json, the enhancement overlays, the blind and boss badges and the table's
// backdrop. Pictures are drawn at twice the size the table shows them, so a word a player reads is drawn
// at NAME_FONT or larger (half of it on the table, the smallest text the screens allow); names too long
// for a card at that size stay off the pictures and are read on the card's description panel.
class CardArt {
public:
    using Maker = std::function<Canvas&(const std::string& name, int width, int height)>;
    CardArt(TTF_Font* large, TTF_Font* name) : fontLarge(large), fontName(name) {}

    void Generate(const nlohmann::json& faces, const nlohmann::json& bosses, const Maker& make);

    static constexpr int W = 144, H = 200;
    static constexpr int NAME_FONT = 28;

private:
    void PlayingCard(Canvas& c, int suit, int rank);
    void Suit(Canvas& c, int suit, float cx, float cy, float size, const Rgba& colour);
    void Joker(Canvas& c, const std::string& name, const std::string& rarity);
    void Tarot(Canvas& c, const std::string& name, int index);
    void Planet(Canvas& c, const std::string& name);
    void Pack(Canvas& c, const std::string& name, const std::string& type);
    void Enhancement(Canvas& c, const std::string& name);
    void Frame(Canvas& c, const Rgba& fill, const Rgba& edge);

    TTF_Font* fontLarge;
    TTF_Font* fontName;
};

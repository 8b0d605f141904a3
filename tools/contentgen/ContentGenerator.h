#pragma once
#include <SDL_ttf.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "tools/contentgen/Canvas.h"
#include "tools/contentgen/DollLook.h"

// Builds the content folder of a build: copies the shipped sources, draws every sprite the catalogue
// and the art descriptions name, renders the cut-scene frames and synthesises the sound events.
// Everything is derived from names and descriptions only, so two runs give the same bytes.
class ContentGenerator {
public:
    ContentGenerator(std::string sourceDir, std::string outDir, std::string fontPath);
    ~ContentGenerator();

    // Returns false after printing what went wrong.
    bool Run();

private:
    void CopySources();
    void LoadCatalogue();
    void GenerateCatalogueArt();
    void GenerateDescribedArt();
    void GenerateCardArt();
    void GenerateSequences();
    void GenerateSounds();
    void WriteInlineAtlas();
    void WriteDrawnText();
    void CopyFont();

    // Each sprite is drawn once; the first kind that names it wins.
    Canvas& Make(const std::string& name, int w, int h);
    bool Has(const std::string& name) const { return sprites.count(name) > 0; }
    void Save(const std::string& name);

    Canvas& DollLayer(const nlohmann::json& piece);
    void DrawSkin(Canvas& c, const std::string& bodyType, const Rgba& tone);
    void DrawPiece(Canvas& c, const std::string& slot, const Rgba& colour, const std::string& seed);
    void Badge(Canvas& c, const Rgba& colour, const std::string& label);
    // A badge whose mark is a shape, not letters: it is shown small, and the screens write its name.
    static void EmblemBadge(Canvas& c, const Rgba& colour, const std::string& emblem, bool percent);
    void MazePiece(Canvas& c, const std::string& variant, const Rgba& colour);
    void Stars(Canvas& c, int rarity, float cy, float size);

    const nlohmann::json* FindAsset(const std::string& key) const;

    std::string sourceDir, outDir, fontPath;
    TTF_Font* fontLarge = nullptr;
    TTF_Font* fontSmall = nullptr;
    TTF_Font* fontCardName = nullptr;
    static constexpr int LARGE_FONT = 34, SMALL_FONT = 18;
    std::map<std::string, std::unique_ptr<Canvas>> sprites;
    std::map<std::string, nlohmann::json> assetsByKey;  // itemID / packID -> asset
    std::map<std::string, std::vector<nlohmann::json>> assetsByType;
    std::map<std::string, std::string> ownerBody;  // a character's own piece -> that character's body type
    std::map<std::string, std::string> owner;  // a character's own piece -> that character's id
    std::map<std::string, DollLook> looks;      // by character id
    std::set<std::string> inlineSprites;
    int written = 0;
};

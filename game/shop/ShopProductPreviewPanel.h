#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct CharacterClothing;
class CostumeUI;

// The main scene's shared preview and reward panel: a text over one icon tile or one tile per costume piece.
class ShopProductPreviewPanel : public engine::Component {
public:
    static inline ShopProductPreviewPanel* Instance = nullptr;

    engine::Text* previewText = nullptr;
    engine::GameObject* productsPreviewHolder = nullptr;
    // Tile templates: each builds one tile under the holder.
    std::function<engine::Image*(engine::GameObject* holder)> productPreviewPrefab;
    std::function<CostumeUI*(engine::GameObject* holder)> rewardPreviewPrefab;
    engine::SpritePtr emptySprite;
    engine::GameObject* previewPanel = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void SetupDescription(const std::string& description, engine::SpritePtr icon, float fontSize);
    void SetupRewards(const std::string& description, const std::vector<std::shared_ptr<CharacterClothing>>& costumes, float fontSize,
                      bool playPurchaseCompleteAudio);
    void Open();
    void Close();

private:
    void ClearTiles();
};

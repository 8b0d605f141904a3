#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/MihomoAPIHandler.h"
#include "game/profile/ui/UiPool.h"

class CharacterStatRecommendation;
class RelicSubStatUI;

// The colour a rank letter is shown in.
struct RelicRankColor {
    std::string rank;
    engine::Color color;
};

// A relic card: the piece's icon, name and level, its main stat, its sub-stats with the wanted ones
// coloured, and its rank letter.
class RelicUI : public engine::Component {
public:
    static constexpr float MAIN_STAT_SCALE = 1.1f;

    engine::Image* pieceIcon = nullptr;
    engine::Text* pieceName = nullptr;
    engine::Text* pieceLevel = nullptr;
    engine::Text* relicRank = nullptr;
    // Makes one stat row under the holder.
    std::function<RelicSubStatUI*(engine::GameObject* holder)> subStatUIPrefab;
    RelicSubStatUI* mainStatUI = nullptr;
    engine::GameObject* subStatHolder = nullptr;
    engine::Color fiveStarColor{1, 0.8f, 0.35f, 1};
    engine::Color fourStarColor{0.75f, 0.55f, 1, 1};
    std::vector<RelicSubStatUI*> spawnedSubstats;
    std::vector<RelicRankColor> rankColors;
    std::map<std::string, engine::Color> relicRankColorTable;

    // `statRecommendation` may be null; an empty or absent rank hides the letter.
    void Setup(const MihomoAPIHandler::RelicInfo& relicInfo, CharacterStatRecommendation* statRecommendation,
               const std::optional<std::string>& relicRank);

    void OnEnable() override;
    void OnDisable() override;

private:
    void FillRankColors();
    void ReleaseRows();
    UiPool<RelicSubStatUI> rowPool;
};

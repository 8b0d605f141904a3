#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/MihomoAPIHandler.h"

class ArtifactSubstatUI;

// One relic tile of the character card: the piece's icon, level and stars, its main stat and its sub-stats.
class ArtifactUI : public engine::Component {
public:
    engine::Image* MainArtifactIcon = nullptr;
    engine::Image* MainArtifactStatIcon = nullptr;
    engine::Text* MainArtifactStats = nullptr;
    engine::Text* RefineLevel = nullptr;
    std::vector<engine::GameObject*> StarList;
    // Makes one sub-stat row under the holder.
    std::function<ArtifactSubstatUI*(engine::GameObject* holder)> SubStatPrefabUI;
    engine::GameObject* GridStatHolder = nullptr;

    void Init(int rankLevel, const MihomoAPIHandler::Flat& flat);
};

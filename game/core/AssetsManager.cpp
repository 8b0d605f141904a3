#include "game/core/AssetsManager.h"

#include "game/warp/Character.h"
#include "game/warp/CharacterClothing.h"

AssetsManager* AssetsManager::Instance = nullptr;

AssetsManager::~AssetsManager() {
    if (Instance == this) Instance = nullptr;
}

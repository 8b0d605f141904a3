#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/core/AssetsManager.h"
#include "game/catalogue/Character.h"
#include "game/catalogue/CharacterClothing.h"
#include "game/catalogue/ClothingGroup.h"

// A live catalogue for one test, filled by hand.
class TestCatalogue {
public:
    TestCatalogue() { assets.MakeInstance(); }

    std::shared_ptr<CharacterClothing> AddPiece(const std::string& id) {
        auto piece = std::make_shared<CharacterClothing>();
        piece->itemID = id;
        piece->name = id;
        assets.characterClothingDict[id] = piece;
        return piece;
    }
    // A character whose own outfit is made of the given pieces, each also put in the clothing index.
    std::shared_ptr<Character> AddCharacter(const std::string& id, const std::string& assetName,
                                            const std::vector<std::string>& pieceIds) {
        auto character = std::make_shared<Character>();
        character->itemID = id;
        character->name = assetName;
        character->defaultClothes = std::make_shared<ClothingGroup>();
        for (const auto& p : pieceIds) character->defaultClothes->clothes.push_back(AddPiece(p));
        assets.characters.push_back(character);
        return character;
    }

    AssetsManager assets;
};

#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Character;
struct CharacterClothing;

// The catalogue service: the shipped catalogue lists and the lookups over them.
class AssetsManager {
public:
    // The one catalogue of the run; null until one is made live.
    static AssetsManager* Instance;

    AssetsManager() = default;
    AssetsManager(const AssetsManager&) = delete;
    AssetsManager& operator=(const AssetsManager&) = delete;
    ~AssetsManager();

    // Becomes Instance.
    void MakeInstance() { Instance = this; }

    std::vector<std::shared_ptr<Character>> characters;
    std::unordered_map<std::string, std::shared_ptr<CharacterClothing>> characterClothingDict;
};

#pragma once
#include <SDL.h>
#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/core/AssetLoadOperation.h"

struct Item;

// The JSON "type" of a record kind; Item's own header is shared with the save record, so it is named here.
template <typename T>
constexpr const char* AssetTypeName() {
    return T::ASSET_TYPE;
}
template <>
constexpr const char* AssetTypeName<Item>() {
    return "Item";
}

// The shipped catalogue as the asset loader sees it: every JSON file under "catalogue/" of the content
// folder is a list of assets with one label. Opening it builds every record, resolves the references
// between them by id and checks what the game relies on; a load by label then hands the records over
// and reads their images' PNG bytes, which stay encoded until a texture decodes them on its first draw.
// A label whose records (or anything they refer to) broke a rule fails to load, with each problem named
// by file and record.
class AssetCatalogue {
public:
    struct Options {
        // The content folder; empty means the shipped one.
        std::string root;
        // Off for fixture catalogues that come without art (the name is older than the lazy decode).
        bool decodeImages = true;
    };

    explicit AssetCatalogue(Options options);
    ~AssetCatalogue();
    AssetCatalogue(const AssetCatalogue&) = delete;
    AssetCatalogue& operator=(const AssetCatalogue&) = delete;

    // Reads and checks every file; later calls do nothing.
    void Open();
    // Every problem found, "file: Type "name": what", in file order.
    const std::vector<std::string>& Problems() const { return problems; }

    // Every asset of the record type under the label, in file order.
    template <typename T>
    std::unique_ptr<AssetLoadOperation> LoadAssets(const std::string& label) {
        return Load(label, AssetTypeName<T>(), false);
    }
    // The first asset of the record type under the label.
    template <typename T>
    std::unique_ptr<AssetLoadOperation> LoadAsset(const std::string& label) {
        return Load(label, AssetTypeName<T>(), true);
    }

    // An image's PNG bytes by sprite name; null until a load read them.
    std::shared_ptr<const std::string> GetImageBytes(const std::string& spriteName) const;
    // The image decoded now, owned by the caller; null until a load read it or when it cannot be decoded.
    std::shared_ptr<SDL_Surface> GetImage(const std::string& spriteName) const;
    std::string SpritePath(const std::string& spriteName) const;
    const std::string& Root() const { return root; }

    struct Entry;

private:
    std::unique_ptr<AssetLoadOperation> Load(const std::string& label, const std::string& type, bool firstOnly);
    bool ReadImage(const std::string& spriteName);
    void ReadFile(const std::string& path);
    void Build(Entry& entry);
    void Register(Entry& entry, int index);
    template <typename T>
    std::shared_ptr<T> Ref(Entry& entry, const std::map<std::string, int>& table, const nlohmann::json& id, const char* expectedType,
                           const std::string& where);
    void Resolve(Entry& entry);
    void Check(Entry& entry);
    void Problem(Entry& entry, const std::string& what);
    void Collect(int index, std::set<int>& seen) const;

    std::string root;
    bool decodeImages;
    bool opened = false;
    std::vector<std::unique_ptr<Entry>> entries;
    std::map<std::string, std::vector<std::string>> fileProblemsByLabel;
    std::map<std::string, int> itemIndex;   // itemID -> entry
    std::map<std::string, int> groupIndex;  // packID -> entry
    std::map<std::string, int> skinPackIndex;
    std::map<std::string, int> bannerIndex;
    std::vector<std::string> problems;
    std::map<std::string, std::shared_ptr<const std::string>> images;
    std::set<std::string> missingImages;
};

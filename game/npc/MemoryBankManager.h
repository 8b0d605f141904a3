#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace OpenAI {

// A small in-memory store of texts by key, which a failed tool call can draw its arguments from.
class MemoryBankManager : public engine::Component {
public:
    static MemoryBankManager* Instance;

    std::string userName;

    void SwitchMemoryBank(std::map<std::string, std::vector<std::string>> bank);
    // Appends the text unless the key already holds it.
    void UpdateMemoryBank(const std::string& key, const std::string& text);
    // False, with the error logged, for an unknown key or an index past its list.
    bool RemoveFromMemoryBank(const std::string& key, std::size_t index);
    std::optional<std::vector<std::string>> TryRetrieveFromMemoryBank(const std::string& key) const;
    // Writes the store under the data folder at "Resources/MemoryBank/<userName>.json". The name may hold only
    // letters, digits, '_' and '-', so it cannot lead outside that folder.
    bool SaveToDisk(const std::string& name);
    // Reads every text resource of a content folder as a store; keeps nothing, as the store is the app's own.
    void LoadData(const std::string& folder);

    static bool IsSafeUserName(const std::string& name);

    void Awake() override;
    void OnDestroy() override;

private:
    std::map<std::string, std::vector<std::string>> memoryBank;
};

}  // namespace OpenAI

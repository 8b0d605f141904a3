/*
 * Keeps lists of texts by key in memory and writes the whole map as one JSON file. Awake publishes
 * the component through Instance and OnDestroy gives it up, so other code can reach the store in
 * between. Editing and saving work on the same map, while LoadData leaves it untouched and merely
 * warns about files that do not parse to a JSON object.
 */
#include "game/npc/MemoryBankManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace OpenAI {

MemoryBankManager* MemoryBankManager::Instance = nullptr;

void MemoryBankManager::Awake() { Instance = this; }

void MemoryBankManager::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

void MemoryBankManager::SwitchMemoryBank(std::map<std::string, std::vector<std::string>> bank) { memoryBank = std::move(bank); }

void MemoryBankManager::UpdateMemoryBank(const std::string& key, const std::string& text) {
    // Indexing creates an empty list for a new key, so the first text needs no separate case.
    // Duplicates are found by exact comparison.
    auto& list = memoryBank[key];
    if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
}

bool MemoryBankManager::RemoveFromMemoryBank(const std::string& key, std::size_t index) {
    const auto it = memoryBank.find(key);
    if (it == memoryBank.end()) {
        engine::Log::Error("Key " + engine::Log::Escape(key) + " not contained in bank");
        return false;
    }
    if (index >= it->second.size()) {
        engine::Log::Error("Key " + engine::Log::Escape(key) + " does not have " + std::to_string(index) + " memory");
        return false;
    }
    // Later texts move down by one, so indexes a caller still holds beyond this one are stale.
    // Removing the last text keeps the key with an empty list, which TryRetrieveFromMemoryBank
    // returns as an empty vector, not as nullopt.
    it->second.erase(it->second.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

std::optional<std::vector<std::string>> MemoryBankManager::TryRetrieveFromMemoryBank(const std::string& key) const {
    const auto it = memoryBank.find(key);
    if (it == memoryBank.end()) return std::nullopt;
    // A copy: changing it does not change the store.
    return it->second;
}

bool MemoryBankManager::IsSafeUserName(const std::string& name) {
    if (name.empty()) return false;
    // The unsigned type matters, as isalnum is undefined for negative values other than EOF.
    // "Ada_1" passes; "a.b" and "a/b" do not.
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

bool MemoryBankManager::SaveToDisk(const std::string& name) {
    if (!IsSafeUserName(name)) {
        engine::Log::Error("A memory bank's user name may hold only letters, digits, '_' and '-'.");
        return false;
    }
    const std::string folder = engine::Files::Join(engine::Files::Join(engine::Files::DataPath(), "Resources"), "MemoryBank");
    std::string error;
    // The folder has to exist before the file is written; if creating it fails, the write is not
    // tried and `error` holds the first failure.
    if (!engine::Files::CreateDirectories(folder, &error) ||
        !engine::Files::WriteAtomic(engine::Files::Join(folder, name + ".json"), nlohmann::json(memoryBank).dump(), &error)) {
        engine::Log::Error("Could not save the memory bank: " + engine::Log::Escape(error));
        return false;
    }
    return true;
}

void MemoryBankManager::LoadData(const std::string& folder) {
    std::error_code ec;
    const auto root = std::filesystem::path(engine::Files::ContentPath()) / folder;
    // With an error code passed, a folder that cannot be opened gives an end iterator, so the loop
    // is skipped without an exception or a message.
    for (const auto& entry : std::filesystem::directory_iterator(root, ec)) {
        if (!entry.is_regular_file()) continue;
        const auto text = engine::Files::ReadText(entry.path().string());
        if (!text) continue;
        const auto bank = nlohmann::json::parse(*text, nullptr, false);
        if (bank.is_discarded() || !bank.is_object())
            engine::Log::Warning("Not a memory bank: " + engine::Log::Escape(entry.path().filename().string()));
    }
}

}  // namespace OpenAI

/*
 * Fills the dropdown of earlier UIDs and copies a picked one into the text field. Options are
 * rebuilt from the cache on Start, after a clear and whenever another class calls RefreshDropdown,
 * so a cache change shows only after a refresh.
 */
#include "game/profile/MihomoInputHandler.h"

#include "engine/core/GameObject.h"
#include "game/profile/MihomoUIDCache.h"

void MihomoInputHandler::Awake() {
    if (!uidCache) uidCache = GetComponent<MihomoUIDCache>();
}

void MihomoInputHandler::Start() {
    if (uidDropdown) uidDropdown->onValueChanged.AddListener([this](int index) { DropDownValueChanged(index); });
    RefreshDropdown();
}

std::string MihomoInputHandler::GetInputUID() const { return uidInputField ? uidInputField->text() : std::string(); }

std::vector<std::string> MihomoInputHandler::GetUIDOptions() const {
    std::vector<std::string> options{selectPreviousString};
    if (uidCache)
        for (const auto& entry : uidCache->GetCache()) options.push_back(entry.ToString());
    options.push_back(clearAllString);
    return options;
}

void MihomoInputHandler::RefreshDropdown() {
    if (!uidDropdown) return;
    uidDropdown->ClearOptions();
    uidDropdown->AddOptions(GetUIDOptions());
    uidDropdown->RefreshShownValue();
}

// Rows are told apart by their text, not their position. With two cached entries there are four
// options: index 0 is the prompt and does nothing, 1 and 2 fill the field, 3 clears the cache.
void MihomoInputHandler::DropDownValueChanged(int optionIndex) {
    if (!uidDropdown || optionIndex < 0 || optionIndex >= static_cast<int>(uidDropdown->options.size())) return;
    const std::string option = uidDropdown->options[static_cast<std::size_t>(optionIndex)].text;
    if (option == selectPreviousString) return;
    if (option == clearAllString) {
        ClearUIDCache();
        return;
    }
    if (uidInputField) uidInputField->SetText(CachedUID::FromString(option).uid);
}

void MihomoInputHandler::ClearUIDCache() {
    if (uidCache) uidCache->ClearCache();
    RefreshDropdown();
}

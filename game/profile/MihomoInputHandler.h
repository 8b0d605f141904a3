#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"

class MihomoUIDCache;

// The UID text field of the profile screen and the dropdown of earlier UIDs.
class MihomoInputHandler : public engine::Component {
public:
    engine::InputField* uidInputField = nullptr;
    engine::Dropdown* uidDropdown = nullptr;
    MihomoUIDCache* uidCache = nullptr;
    std::string selectPreviousString = "Select previous UID...";
    std::string clearAllString = "Clear all";

    std::string GetInputUID() const;
    // The first option, every cached entry in stored order, then "Clear all".
    std::vector<std::string> GetUIDOptions() const;
    void RefreshDropdown();
    void DropDownValueChanged(int optionIndex);
    void ClearUIDCache();

    void Awake() override;
    void Start() override;
};

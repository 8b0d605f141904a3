#pragma once
#include <string>
#include <string_view>

// One stat row of a relic card. Only its text rule lives here until the relic view is built.
class RelicSubStatUI {
public:
    // " Boost" becomes "%", then "Regeneration Rate" becomes "Regen%".
    static std::string DisplayStatName(std::string_view statName);
};

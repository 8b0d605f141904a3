#pragma once
#include <string>
#include <string_view>

// How the character card writes numbers: the shortest text that reads back as the same float, and the
// "%" that goes after a percentage property.
class StatText {
public:
    static std::string FloatText(float value);
    // The value, with "%" when the id contains "PERCENT", "EFFICIENCY", "CRIT" or "HURT".
    static std::string WithPercentRule(float value, std::string_view propertyId);
};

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
    // The property's short name ("HP", "CR", "Pyro"), written beside its value where a row has no title:
    // the icons are shapes, too small for letters. Empty for an unknown id.
    static std::string ShortName(std::string_view propertyId);
    // "CR 4.1%": the short name, then the value with the percent rule.
    static std::string Named(float value, std::string_view propertyId);
};

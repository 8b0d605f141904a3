/*
 * Writes floats as short, locale-independent text and adds a percent sign for certain property
 * ids.
 */
#include "game/profile/ui/StatText.h"

#include <charconv>

std::string StatText::FloatText(float value) {
    char buffer[32];
    // Without a precision to_chars gives the shortest form, so 5.0f becomes 5; it writes no
    // terminator, hence the range.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::string StatText::WithPercentRule(float value, std::string_view propertyId) {
    const bool percent = propertyId.find("PERCENT") != std::string_view::npos || propertyId.find("EFFICIENCY") != std::string_view::npos ||
                         propertyId.find("CRIT") != std::string_view::npos || propertyId.find("HURT") != std::string_view::npos;
    return FloatText(value) + (percent ? "%" : "");
}

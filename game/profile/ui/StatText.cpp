/*
 * Builds the text for one property value: the number, a possible "%" and a possible short name in
 * front. Named joins the results of ShortName and WithPercentRule, which in turn gets its digits
 * from FloatText.
 */
#include "game/profile/ui/StatText.h"

#include <charconv>
#include <utility>

std::string StatText::FloatText(float value) {
    // The shortest form of a float needs about 15 characters at most, so 32 leave room and the
    // error code is not read. No terminator is written, hence the end pointer below.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::string StatText::WithPercentRule(float value, std::string_view propertyId) {
    // Matches anywhere in the id: "FIGHT_PROP_CRITICAL" gets its "%" through "CRIT", while
    // "FIGHT_PROP_HP" matches nothing and stays plain.
    const bool percent = propertyId.find("PERCENT") != std::string_view::npos || propertyId.find("EFFICIENCY") != std::string_view::npos ||
                         propertyId.find("CRIT") != std::string_view::npos || propertyId.find("HURT") != std::string_view::npos;
    return FloatText(value) + (percent ? "%" : "");
}

std::string StatText::ShortName(std::string_view propertyId) {
    static const std::pair<std::string_view, std::string_view> names[] = {
        {"FIGHT_PROP_BASE_ATTACK", "ATK"}, {"FIGHT_PROP_HP", "HP"},          {"FIGHT_PROP_HP_PERCENT", "HP"},
        {"FIGHT_PROP_ATTACK", "ATK"},           {"FIGHT_PROP_ATTACK_PERCENT", "ATK"}, {"FIGHT_PROP_DEFENSE", "DEF"},
        {"FIGHT_PROP_DEFENSE_PERCENT", "DEF"},  {"FIGHT_PROP_CRITICAL", "CR"},    {"FIGHT_PROP_CRITICAL_HURT", "CD"},
        {"FIGHT_PROP_CHARGE_EFFICIENCY", "ER"}, {"FIGHT_PROP_SPEED", "SPD"}, {"FIGHT_PROP_HEAL_ADD", "Heal"},  {"FIGHT_PROP_ELEMENT_MASTERY", "EM"},
        {"FIGHT_PROP_PHYSICAL_ADD_HURT", "Phys"}, {"FIGHT_PROP_FIRE_ADD_HURT", "Pyro"}, {"FIGHT_PROP_ELEC_ADD_HURT", "Electro"},
        {"FIGHT_PROP_WATER_ADD_HURT", "Hydro"}, {"FIGHT_PROP_WIND_ADD_HURT", "Anemo"}, {"FIGHT_PROP_ICE_ADD_HURT", "Cryo"},
        {"FIGHT_PROP_ROCK_ADD_HURT", "Geo"},    {"FIGHT_PROP_GRASS_ADD_HURT", "Dendro"},
    };
    // Whole ids are compared, so each "_PERCENT" variant needs its own entry.
    for (const auto& [id, name] : names)
        if (propertyId == id) return std::string(name);
    return "";
}

std::string StatText::Named(float value, std::string_view propertyId) {
    const std::string name = ShortName(propertyId);
    return (name.empty() ? "" : name + " ") + WithPercentRule(value, propertyId);
}

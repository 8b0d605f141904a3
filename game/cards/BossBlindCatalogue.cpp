/*
 * Turns the boss list's JSON text into checked BossBlind values, all or nothing. Load reads the
 * resource and hands the text to Parse, which builds the rows and then runs Check over the whole
 * list. The first problem found ends the work with its reason, which Load logs before it returns
 * an empty list.
 */
#include "game/cards/BossBlindCatalogue.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

std::optional<std::string> BossBlindCatalogue::Check(const std::vector<BossBlind>& bosses) {
    bool reachesFirstAnte = false;
    for (const auto& b : bosses) {
        if (b.blindName.empty()) return "a boss has no name";
        if (!std::isfinite(b.scoreMultiplier) || b.scoreMultiplier <= 0)
            return "boss " + b.blindName + " has a score multiplier that is not a positive number";
        // One boss with a minimumAnte of 1 or less is enough. An empty list leaves this false and
        // is refused too.
        reachesFirstAnte = reachesFirstAnte || b.minimumAnte <= 1;
    }
    if (!reachesFirstAnte) return "no boss can be drawn at ante 1";
    return std::nullopt;
}

std::optional<std::vector<BossBlind>> BossBlindCatalogue::Parse(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::vector<BossBlind>> {
        if (error) *error = why;
        return std::nullopt;
    };
    // With exceptions off, bad syntax gives a discarded value, which the next test catches,
    // instead of a throw.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("bosses") || !json["bosses"].is_array())
        return fail("the boss list is not an object with a \"bosses\" array");
    std::vector<BossBlind> bosses;
    for (const auto& row : json["bosses"]) {
        if (!row.is_object() || !row.contains("blindName") || !row["blindName"].is_string())
            return fail("a boss row has no blindName");
        BossBlind b;
        b.blindName = row["blindName"].get<std::string>();
        b.description = row.value("description", std::string());
        b.bossSprite = row.value("bossSprite", std::string());
        // Taken as raw json so that the check below can see a wrong type and refuse it; a missing
        // key counts as 1.
        const auto ante = row.value("minimumAnte", nlohmann::json(1));
        const auto mult = row.value("scoreMultiplier", nlohmann::json(1.0));
        if (!ante.is_number_integer() || !mult.is_number()) return fail("boss " + b.blindName + " has a non-numeric field");
        b.minimumAnte = ante.get<int>();
        b.scoreMultiplier = mult.get<float>();
        b.rewardAmount = row.value("rewardAmount", 0);
        b.activeOnce = row.value("activeOnce", false);
        bosses.push_back(std::move(b));
    }
    if (auto why = Check(bosses)) return fail(*why);
    return bosses;
}

std::vector<BossBlind> BossBlindCatalogue::Load() {
    const auto text = engine::Files::ReadResource(RESOURCE);
    if (!text) {
        engine::Log::Error(std::string("Boss list missing: ") + RESOURCE);
        return {};
    }
    std::string error;
    auto bosses = Parse(*text, &error);
    if (!bosses) {
        engine::Log::Error("Boss list refused: " + error);
        return {};
    }
    return *bosses;
}

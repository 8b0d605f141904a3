/*
 * Turns the JSON boss list into BossBlind values in two stages: each row is read on its own, then
 * the surviving rows are judged together. A row that fails to read costs only itself, while a
 * failed check on the survivors rejects the whole list. Loading runs both stages on the resource
 * text and reduces either kind of failure to a log entry and an empty vector, so callers must cope
 * with having no bosses.
 */
#include "game/cards/BossBlindCatalogue.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"

std::optional<std::string> BossBlindCatalogue::Check(const std::vector<BossBlind>& bosses) {
    bool reachesFirstAnte = false;
    for (const auto& b : bosses) {
        if (b.blindName.empty()) return "a boss has no name";
        // The finite test is needed because NaN <= 0 is false, so NaN would pass the second test
        // alone.
        if (!std::isfinite(b.scoreMultiplier) || b.scoreMultiplier <= 0)
            return "boss " + b.blindName + " has a score multiplier that is not a positive number";
        reachesFirstAnte = reachesFirstAnte || b.minimumAnte <= 1;
    }
    // An empty list also ends here, since the flag is never raised.
    if (!reachesFirstAnte) return "no boss can be drawn at ante 1";
    return std::nullopt;
}

std::optional<std::vector<BossBlind>> BossBlindCatalogue::Parse(const std::string& text, std::string* error, std::vector<std::string>* refused) {
    std::vector<std::string> refusals;
    // Puts the row refusals before the final reason, as a refused row may be its cause: losing the
    // only ante 1 boss gives "boss X refused: ...; no boss can be drawn at ante 1".
    auto fail = [&](const std::string& why) -> std::optional<std::vector<BossBlind>> {
        std::string all;
        for (const auto& r : refusals) all += r + "; ";
        if (error) *error = all + why;
        if (refused) *refused = refusals;
        return std::nullopt;
    };
    // With exceptions turned off, malformed text comes back as a discarded value, tested below.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("bosses") || !json["bosses"].is_array())
        return fail("the boss list is not an object with a \"bosses\" array");
    std::vector<BossBlind> bosses;
    int number = 0;
    for (const auto& row : json["bosses"]) {
        ++number;
        // A row that cannot be read is left out, like a ragged row; the rest of the list still plays.
        const auto* name = engine::JsonRead::Member(row, "blindName");
        // Built outside the try so the catch can use it; a nameless third row is "boss 3", as
        // refused rows count too.
        const std::string who = name && name->is_string() ? "boss " + name->get<std::string>() : "boss " + std::to_string(number);
        try {
            if (!row.is_object()) throw engine::JsonRead::Error(engine::JsonRead::Problem("bosses", "an object", row));
            if (!name) throw engine::JsonRead::Error("no blindName");
            BossBlind b;
            b.blindName = engine::JsonRead::Take<std::string>(*name, "blindName");
            b.description = engine::JsonRead::Field<std::string>(row, "description", b.description);
            b.bossSprite = engine::JsonRead::Field<std::string>(row, "bossSprite", b.bossSprite);
            b.minimumAnte = engine::JsonRead::Field(row, "minimumAnte", b.minimumAnte);
            b.scoreMultiplier = engine::JsonRead::Field(row, "scoreMultiplier", b.scoreMultiplier);
            b.rewardAmount = engine::JsonRead::Field(row, "rewardAmount", b.rewardAmount);
            b.activeOnce = engine::JsonRead::Field(row, "activeOnce", b.activeOnce);
            // Added only after every field has been read, so a throw leaves no half-filled boss
            // behind.
            bosses.push_back(std::move(b));
        } catch (const engine::JsonRead::Error& e) {
            refusals.push_back(who + " refused: " + e.what());
        }
    }
    if (auto why = Check(bosses)) return fail(*why);
    if (refused) *refused = refusals;
    return bosses;
}

std::vector<BossBlind> BossBlindCatalogue::Load() {
    const auto text = engine::Files::ReadResource(RESOURCE);
    if (!text) {
        engine::Log::Error(std::string("Boss list missing: ") + RESOURCE);
        return {};
    }
    std::string error;
    std::vector<std::string> refused;
    auto bosses = Parse(*text, &error, &refused);
    if (!bosses) {
        engine::Log::Error("Boss list refused: " + error);
        return {};
    }
    // Needed only on success, because on failure the error text already includes these refusals.
    for (const auto& r : refused) engine::Log::Error(std::string(RESOURCE) + ": " + r);
    return *bosses;
}

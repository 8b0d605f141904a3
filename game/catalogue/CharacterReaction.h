/*
 * Numbers the seven gift reactions and gives their names for matching catalogue text.
 */
#pragma once
#include <string_view>

// How a character takes a gift.
enum class CharacterReaction : int {
    // Counting starts at 1, so the loader passes 1 as the first value to try and 7 as the count; a
    // stored 0 is rejected.
    Loves = 1,
    Likes = 2,
    Neutral = 3,
    Dislikes = 4,
    ReallyDislikes = 5,
    HeartBroken = 6,
    Intrigued = 7,
};

constexpr std::string_view NameOf(CharacterReaction value) {
    switch (value) {
        case CharacterReaction::Loves: return "Loves";
        case CharacterReaction::Likes: return "Likes";
        case CharacterReaction::Neutral: return "Neutral";
        case CharacterReaction::Dislikes: return "Dislikes";
        case CharacterReaction::ReallyDislikes: return "ReallyDislikes";
        case CharacterReaction::HeartBroken: return "HeartBroken";
        case CharacterReaction::Intrigued: return "Intrigued";
    }
    return {};
}

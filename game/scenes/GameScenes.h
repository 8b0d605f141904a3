#pragma once

// Registers the app's scenes in build order: "Gacha" (0), "Suika", "Pacman", "Balatro", then "Flappy",
// which no menu offers.
void RegisterGameScenes();

inline constexpr const char* SCENE_GACHA = "Gacha";
inline constexpr const char* SCENE_SUIKA = "Suika";
inline constexpr const char* SCENE_PACMAN = "Pacman";
inline constexpr const char* SCENE_BALATRO = "Balatro";
inline constexpr const char* SCENE_FLAPPY = "Flappy";
inline constexpr const char* SAVE_FILE_NAME = "gamedata.json";

#pragma once

// Registers the app's four scenes in build order: "Gacha" (0), "Suika", "Pacman", "Balatro".
void RegisterGameScenes();

inline constexpr const char* SCENE_GACHA = "Gacha";
inline constexpr const char* SCENE_SUIKA = "Suika";
inline constexpr const char* SCENE_PACMAN = "Pacman";
inline constexpr const char* SCENE_BALATRO = "Balatro";
inline constexpr const char* SAVE_FILE_NAME = "gamedata.json";

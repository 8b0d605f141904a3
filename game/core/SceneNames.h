#pragma once

// The scenes' registered names and the save file's name, for the code that loads scenes or names the
// file without building either.
inline constexpr const char* SCENE_GACHA = "Gacha";
inline constexpr const char* SCENE_SUIKA = "Suika";
inline constexpr const char* SCENE_PACMAN = "Pacman";
inline constexpr const char* SCENE_BALATRO = "Balatro";
inline constexpr const char* SCENE_FLAPPY = "Flappy";
inline constexpr const char* SAVE_FILE_NAME = "gamedata.json";

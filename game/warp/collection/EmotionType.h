#pragma once

// The faces the doll can make.
enum class EmotionType { Normal = 0, Happy = 1, Sad = 2, Angry = 3, Giggle = 4, Love = 5, Serious = 6, Surprised = 7, StomachFull = 8 };

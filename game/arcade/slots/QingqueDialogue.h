#pragma once

// Which list of lines the dealer host speaks from.
enum class QingqueDialogue { Normal = 0, PlayerRoll = 1, Happy = 2, Surprised = 3, Sad = 4, Angry = 5 };

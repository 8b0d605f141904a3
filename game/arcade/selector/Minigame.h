#pragma once

// The games of the minigame selector; the flappy game has no entry.
enum class Minigame { SlotMachine = 0, Suika = 1, Pacman = 2, Balatro = 3 };

// The value's name ("Suika"), as analytics events carry it; "Unknown" outside the enumeration.
inline const char* NameOf(Minigame minigame) {
    switch (minigame) {
        case Minigame::SlotMachine: return "SlotMachine";
        case Minigame::Suika: return "Suika";
        case Minigame::Pacman: return "Pacman";
        case Minigame::Balatro: return "Balatro";
    }
    return "Unknown";
}

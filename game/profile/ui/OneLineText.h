#pragma once
#include <string>

namespace engine {
class Text;
}

// Puts outside text (a player's nickname, a set name) on the one line of its box: it shrinks down to the
// smallest readable size, and a name that still does not fit is cut with "..." while `suffix` stays whole.
class OneLineText {
public:
    static void Show(engine::Text* text, const std::string& name, const std::string& suffix, float size);
};

#pragma once
#include <vector>

#include "game/catalogue/TopicDialogue.h"

// The topic lines of a character, carried with its record.
struct CharacterTopicDialogues {
    std::vector<TopicDialogue> topics;
};

#pragma once
#include <vector>

#include "game/warp/TopicDialogue.h"

// The topic lines of a character, carried with its record.
struct CharacterTopicDialogues {
    std::vector<TopicDialogue> topics;
};

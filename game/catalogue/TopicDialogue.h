#pragma once
#include <string>

// One topic line a character carries; nothing reads it yet.
struct TopicDialogue {
    std::string topicName;
    std::string text;
};

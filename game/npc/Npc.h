#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace QuillFramework::NPC {

// A character the player can talk to; its personality is the shipped text "npc/Ink/<object name>.txt".
class Npc : public engine::Component {
public:
    static constexpr const char* DIALOGUE_FOLDER = "npc/Ink/";

    engine::Handle<engine::GameObject> talkIcon;
    std::string dialogueData;
    // What the player reads as its name; the object's name when empty.
    std::string displayName;

    void Start() override;
    virtual void Talk() {}
};

}  // namespace QuillFramework::NPC

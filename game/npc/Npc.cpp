/*
 * Loads a character's dialogue at Start from a text named after its game object; without one, it
 * logs a warning and leaves the dialogue empty.
 */
#include "game/npc/Npc.h"

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace QuillFramework::NPC {

void Npc::Start() {
    const auto text = engine::Files::ReadResource(std::string(DIALOGUE_FOLDER) + gameObject->name + ".txt");
    if (!text) engine::Log::Warning("No dialogue for the character " + gameObject->name);
    dialogueData = text.value_or("");
}

}  // namespace QuillFramework::NPC

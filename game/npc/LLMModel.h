#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/npc/NpcSession.h"

namespace QuillFramework::NPC {

// A conversation with a language model: the session read from the shipped configuration and the player's text.
class LLMModel : public engine::Component {
public:
    Session currentSession;
    // The configuration's folder in the content pack.
    std::string path;
    std::string input;

    void Start() override;
    virtual void Init() = 0;
    virtual void SetInput(const std::string& text) { input = text; }
    virtual void Send() = 0;
    // Writes the session as JSON into the data folder, named after the configuration's folder.
    bool SaveJson() const;

protected:
    void LoadConfiguration();
};

}  // namespace QuillFramework::NPC

#pragma once

namespace engine {
class GameObject;
}

// The chat panel: two characters to talk to, their answer, the player's line and Send. Built inactive
// under `parent`; whoever opens it activates it.
engine::GameObject* BuildNpcChatPanel(engine::GameObject* parent);

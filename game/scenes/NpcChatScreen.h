#pragma once
#include <functional>

namespace engine {
class GameObject;
class Scene;
}
class UserPanel;

// The chat panel: two characters to talk to, their answer, the player's line and Send. Built inactive
// under `parent`; whoever opens it activates it. Its close button calls `onClose`, else hides the panel.
engine::GameObject* BuildNpcChatPanel(engine::GameObject* parent, std::function<void()> onClose = nullptr);

// The chat on a canvas of its own in the main scene, opened from a Chat button on the account panel
// that works only while the player is signed in; the chat talks to the credit service's proxy with the
// signed-in player's token.
void BuildNpcChat(engine::Scene& scene, UserPanel* accountPanel);

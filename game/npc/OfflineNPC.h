#pragma once
#include "game/npc/Npc.h"

namespace QuillFramework::NPC {

// A character without a chat.
class OfflineNPC : public Npc {};

}  // namespace QuillFramework::NPC

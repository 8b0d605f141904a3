#pragma once
#include "game/npc/OnlineNPC.h"

namespace QuillFramework::NPC {

// A shopkeeper who only talks.
class NPCShopKeeper : public OnlineNPC {};

}  // namespace QuillFramework::NPC

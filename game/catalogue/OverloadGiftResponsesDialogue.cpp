/*
 * Looks up a gift's overload threshold and lines by comparing item pointers, so a gift must be the
 * catalogue's own record, not a copy with the same id.
 */
#include "game/catalogue/OverloadGiftResponsesDialogue.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {
std::string TextForm(const Item* gift) { return gift ? gift->name + " (Item)" : std::string("null"); }
}  // namespace

int OverloadGiftResponsesDialogue::GetGiftMaximumGiftThreshold(const Item* gift) const {
    for (const auto& r : reponses)
        if (r.item.get() == gift) return r.threshold;
    engine::Log::Warning("Can't find gift threshold for: " + TextForm(gift));
    return 0;
}

std::string OverloadGiftResponsesDialogue::GetRandomResponse(const Item* gift) const {
    // A matching entry ends the search even if its list of lines is empty.
    for (const auto& r : reponses)
        if (r.item.get() == gift) return engine::Random::Element(r.responses);
    engine::Log::Warning("Can't find reponse for: " + TextForm(gift));
    return {};
}

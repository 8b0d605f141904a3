/*
 * Keeps a single holder alive across scene loads: a later copy destroys itself, and only the
 * registered one clears instance.
 */
#include "game/arcade/selector/TicketAdPanel.h"

#include "engine/core/GameObject.h"

void TicketAdPanel::Start() {
    if (instance && instance != this) {
        engine::Destroy(gameObject);
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject);
}

void TicketAdPanel::OnDestroy() {
    if (instance == this) instance = nullptr;
}

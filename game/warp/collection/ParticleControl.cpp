/*
 * Passes particle calls on to the engine after a null check, so callers need not test optional
 * systems themselves; asking a null system about emission gives false.
 */
#include "game/warp/collection/ParticleControl.h"

#include "engine/anim/ParticleSystem.h"

void ParticleControl::Play(engine::ParticleSystem* system) {
    if (system) system->Play();
}
void ParticleControl::Stop(engine::ParticleSystem* system) {
    if (system) system->Stop();
}
// Changes just the emission flag, without calling Play or Stop.
void ParticleControl::SetEmission(engine::ParticleSystem* system, bool enabled) {
    if (system) system->emission.enabled = enabled;
}
void ParticleControl::SetStartColor(engine::ParticleSystem* system, engine::Color color) {
    if (system) system->main.startColor = color;
}
bool ParticleControl::EmissionEnabled(const engine::ParticleSystem* system) { return system && system->emission.enabled; }

/*
 * Runs the app's music through slots. Each Initialize method hands its slot to StartMusic, which
 * releases what the slot held, creates a new instance and starts it. CreateEventInstance also
 * lists the instance in eventInstances, so CleanUp can release them all without knowing the slots.
 * Start subscribes CleanUp to scene loads, so music started before a later load is released by it
 * and has to be started again. Emitters are kept in a list of their own and are only stopped.
 */
#include "game/core/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/core/SceneManager.h"
#include "game/core/SoundEvents.h"

AudioManager* AudioManager::Instance = nullptr;

void AudioManager::Awake() {
    // Only the component that wins Instance is kept across scene loads.
    if (engine::ClaimSingleton(Instance, this) && gameObject) engine::DontDestroyOnLoad(gameObject);
}

void AudioManager::Start() {
    // A component that did not win Instance never subscribes, so scene loads do not run its
    // CleanUp.
    if (Instance != this) return;
    // The first scene load of the run came before this, so nothing is cleaned for it.
    sceneLoadedSubscription = engine::SceneManager::sceneLoaded.Subscribe([this](engine::Scene&, engine::LoadSceneMode) { CleanUp(); });
}

void AudioManager::OnDestroy() {
    // The handler captures this, so it has to be gone before the object is; a later scene load
    // would otherwise call into a destroyed component. Zero stands for no subscription.
    if (sceneLoadedSubscription) engine::SceneManager::sceneLoaded.Unsubscribe(sceneLoadedSubscription);
    sceneLoadedSubscription = 0;
    // Comes before ReleaseSingleton, because the test needs Instance to still point here.
    if (Instance == this) CleanUp();
    engine::ReleaseSingleton(Instance, this);
}

AudioManager::InstancePtr AudioManager::CreateEventInstance(const engine::EventReference& eventReference) {
    auto instance = engine::AudioEngine::Current().CreateInstance(eventReference);
    // A failed creation is returned as null but not listed, so CleanUp can call through every
    // entry without a null check.
    if (instance) eventInstances.push_back(instance);
    return instance;
}

void AudioManager::StartMusic(InstancePtr& slot, const engine::EventReference& event) {
    // The slot's earlier instance would play on with nothing left to mute it; stop and release it first.
    Release(slot);
    // When creation fails the slot is left null, and the parameter setters then do nothing.
    slot = CreateEventInstance(event);
    if (slot) slot->Start();
}

void AudioManager::Release(InstancePtr& slot) {
    if (!slot) return;
    slot->Release();
    // Has to run before the reset: erase finds the list entry by comparing it with the slot, and a
    // slot already null would match nothing.
    std::erase(eventInstances, slot);
    slot.reset();
}

void AudioManager::InitializeBackgroundMusic(const engine::EventReference& e) { StartMusic(backgroundMusicEventInstance, e); }
void AudioManager::InitializeGachaMusic(const engine::EventReference& e) { StartMusic(gachaMusicEventInstance, e); }
void AudioManager::InitializeShopMusic(const engine::EventReference& e) { StartMusic(shopMusicEventInstance, e); }
void AudioManager::InitializeSlotMachineMusic(const engine::EventReference& e) { StartMusic(slotMachineMusicEventInstance, e); }
void AudioManager::InitializeSuikaMusic(const engine::EventReference& e) { StartMusic(suikaMusicEventInstance, e); }
void AudioManager::InitializePacmanNormalMusic(const engine::EventReference& e) { StartMusic(pacmanNormalMusicEventInstance, e); }
void AudioManager::InitializePacmanPowerupMusic(const engine::EventReference& e) { StartMusic(pacmanPowerupMusicEventInstance, e); }

void AudioManager::InitializeGachaAnimationMusic() {
    // Without a SoundEvents instance the event is looked up by the name "GachaRoll" instead.
    StartMusic(GachaAnimationMusicEventInstance, SoundEvents::Instance ? SoundEvents::Instance->GachaRoll : engine::EventReference{"GachaRoll"});
}

void AudioManager::StopGachaAnimationMusic() { Release(GachaAnimationMusicEventInstance); }
void AudioManager::CleanUpBackgroundMusic() { Release(backgroundMusicEventInstance); }

void AudioManager::SetParameter(const InstancePtr& slot, const std::string& name, float value) {
    // A value set while the slot is empty is dropped, not remembered, so music started later does
    // not receive it.
    if (slot) slot->SetParameter(name, value);
}

void AudioManager::SetBackgroundMusicParameter(const std::string& n, float v) { SetParameter(backgroundMusicEventInstance, n, v); }
void AudioManager::SetGachaMusicParameter(const std::string& n, float v) { SetParameter(gachaMusicEventInstance, n, v); }
void AudioManager::SetShopMusicParameter(const std::string& n, float v) { SetParameter(shopMusicEventInstance, n, v); }
void AudioManager::SetSlotMachineMusicParameter(const std::string& n, float v) { SetParameter(slotMachineMusicEventInstance, n, v); }
void AudioManager::SetSuikaMusicParameter(const std::string& n, float v) { SetParameter(suikaMusicEventInstance, n, v); }
void AudioManager::SetPacmanNormalMusicParameter(const std::string& n, float v) { SetParameter(pacmanNormalMusicEventInstance, n, v); }
void AudioManager::SetPacmanPowerupMusicParameter(const std::string& n, float v) { SetParameter(pacmanPowerupMusicEventInstance, n, v); }

void AudioManager::PlayOneShot(const engine::EventReference& sound, engine::Vector3 worldPosition) {
    // No handle is kept, so CleanUp does not reach a one-shot.
    engine::AudioEngine::Current().PlayOneShot(sound, worldPosition);
}

AudioManager::InstancePtr AudioManager::InitializeEventEmitter(const engine::EventReference& eventReference, engine::GameObject*) {
    auto emitter = engine::AudioEngine::Current().CreateInstance(eventReference);
    // Kept apart from eventInstances, so CleanUp stops an emitter but does not release it. The
    // emitter is returned without being started here.
    if (emitter) studioEventEmitters.push_back(emitter);
    return emitter;
}

void AudioManager::CleanUp() {
    for (auto& instance : eventInstances) instance->Release();
    eventInstances.clear();
    for (auto& emitter : studioEventEmitters) emitter->Stop();
    // The slots now hold released instances; setting their parameters does nothing, as before.
}

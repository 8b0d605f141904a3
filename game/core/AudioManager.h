/*
 * Declares a component that holds each kind of music in a named slot, beside a list of all live
 * instances. A slot and the list share ownership of the same instance, so both must let go before
 * it is destroyed. Callers fill a slot with its Initialize method first and adjust it with its
 * parameter setter afterwards. Instances made directly with CreateEventInstance are in the list
 * only, and emitters have a separate list.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/audio/EventReference.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class Scene;
}

// The audio front: starts and stops the app's music as event instances, sets their volume parameters,
// plays one-shots, and stops all music on every scene load.
class AudioManager : public engine::Component {
public:
    // Null until a component's Awake claims it, so code that may run earlier has to check.
    static AudioManager* Instance;
    using InstancePtr = std::shared_ptr<engine::EventInstance>;

    // Each slot is null until its music is first started. After CleanUp it still points to its
    // released instance until the next start replaces it.
    InstancePtr backgroundMusicEventInstance;
    InstancePtr gachaMusicEventInstance;
    InstancePtr shopMusicEventInstance;
    InstancePtr slotMachineMusicEventInstance;
    InstancePtr suikaMusicEventInstance;
    InstancePtr pacmanNormalMusicEventInstance;
    InstancePtr pacmanPowerupMusicEventInstance;
    // Has no parameter setter; it is started and stopped by its own pair of methods.
    InstancePtr GachaAnimationMusicEventInstance;
    // Every instance created and not yet released.
    std::vector<InstancePtr> eventInstances;
    // Emitters handed to InitializeEventEmitter: an instance bound to a scene object.
    std::vector<InstancePtr> studioEventEmitters;

    // Calling this again, even with the same event, drops the current instance and starts a new
    // one.
    void InitializeBackgroundMusic(const engine::EventReference& musicEventReference);
    void InitializeGachaMusic(const engine::EventReference& musicEventReference);
    void InitializeShopMusic(const engine::EventReference& musicEventReference);
    void InitializeSlotMachineMusic(const engine::EventReference& musicEventReference);
    void InitializeSuikaMusic(const engine::EventReference& musicEventReference);
    void InitializePacmanNormalMusic(const engine::EventReference& musicEventReference);
    void InitializePacmanPowerupMusic(const engine::EventReference& musicEventReference);
    void InitializeGachaAnimationMusic();
    void StopGachaAnimationMusic();
    // Empties the background slot alone; music in other slots plays on.
    void CleanUpBackgroundMusic();

    void SetBackgroundMusicParameter(const std::string& parameterName, float value);
    void SetGachaMusicParameter(const std::string& parameterName, float value);
    void SetShopMusicParameter(const std::string& parameterName, float value);
    void SetSlotMachineMusicParameter(const std::string& parameterName, float value);
    void SetSuikaMusicParameter(const std::string& parameterName, float value);
    void SetPacmanNormalMusicParameter(const std::string& parameterName, float value);
    void SetPacmanPowerupMusicParameter(const std::string& parameterName, float value);

    void PlayOneShot(const engine::EventReference& sound, engine::Vector3 worldPosition = {});
    // The caller has to start the instance. The list keeps it alive until CleanUp, even if the
    // caller drops its pointer.
    InstancePtr CreateEventInstance(const engine::EventReference& eventReference);
    InstancePtr InitializeEventEmitter(const engine::EventReference& eventReference, engine::GameObject* emitterGameObject);
    // Stops and releases every instance, and stops every emitter.
    void CleanUp();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StartMusic(InstancePtr& slot, const engine::EventReference& event);
    static void SetParameter(const InstancePtr& slot, const std::string& name, float value);
    // Takes the slot by reference because it also sets it to null.
    void Release(InstancePtr& slot);

    int sceneLoadedSubscription = 0;
};

#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/arcade/slots/SlotMachineReward.h"
#include "game/core/ObtainedItem.h"

class PomPomSlotMachine;
class QingqueSlotMachine;

// The slot machine panel: a roll for Stellar Jade draws a prize tier, runs a slowing light over the
// three tier covers to it, lets the hosts react and grants the tier's prize.
class SlotMachineHandler : public engine::Component {
public:
    std::vector<SlotMachineReward> slotMachineRewards;
    // Cover i belongs to tier i + 1.
    std::vector<engine::Image*> rewardTierCovers;
    int stellarJadeRequired = 1600;
    engine::Text* currentStellarJadeText = nullptr;
    PomPomSlotMachine* pompom = nullptr;
    QingqueSlotMachine* qingque = nullptr;
    engine::Button* rollButton = nullptr;
    // The panel's way out; closed to the player while a roll runs.
    engine::Button* closeButton = nullptr;
    int lightUpCount = 30;
    float initialSpeed = 0.1f;
    float slowdownFactor = 1.05f;
    bool isRolling = false;
    const std::vector<ObtainedItem> tier3Rewards{{"Banana", ItemType::Item}, {"Flower", ItemType::Item}, {"Trash", ItemType::Item}};

    static constexpr const char* TIER1_PACK = "costume_pack_nurse";
    static constexpr const char* TIER1_BODY = "costume-body-nurse";
    static constexpr float RANDOM_TALK_MIN = 6;
    static constexpr float RANDOM_TALK_MAX = 10;

    // What is wrong with a rates table (three tiers 1 to 3, rates of 0 or more adding up to 100), or nothing.
    static std::optional<std::string> CheckRewards(const std::vector<SlotMachineReward>& rewards);
    // The tier a draw of r in [0, 100] wins, walking the table in order; 0 when none is reached.
    static int DrawTier(const std::vector<SlotMachineReward>& rewards, float r);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Roll();
    void LightUpTier(int tierToLightUp);
    // False when the prize cannot be given (nothing granted, the caller refunds).
    bool GetRewardForTier(int tier);
    engine::Routine RollSlots(int predeterminedRewardIndex);
    engine::Routine TalkFirstTime();
    engine::Routine QingqueTalkRandomly();

private:
    void FinishRoll(int tier);
    bool ratesValid = false;
    // The tier of the roll running; its prize not yet granted.
    int pendingTier = 0;
};

/*
 * Runs a slot machine whose result is settled before the lights move. Awake validates the prize
 * rates; Roll draws a tier, takes the jade and starts RollSlots, which walks the light to the
 * drawn tier, lets the mascot and host react and ends in FinishRoll. FinishRoll grants the prize
 * through GetRewardForTier or refunds the jade, then saves. isRolling and pendingTier carry the
 * open roll, so that OnDisable can settle it if the panel is hidden midway. Two further coroutines
 * make the host talk between rolls.
 */
#include "game/arcade/slots/SlotMachineHandler.h"

#include <cmath>

#include "engine/anim/TransformTweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/arcade/slots/PomPomSlotMachine.h"
#include "game/arcade/slots/QingqueSlotMachine.h"
#include "game/catalogue/Character.h"
#include "game/catalogue/CharacterClothing.h"
#include "game/catalogue/ClothingGroup.h"
#include "game/core/AssetsManager.h"
#include "game/core/AudioManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/GameData.h"
#include "game/core/MoneyManager.h"
#include "game/core/SoundEvents.h"
#include "game/core/Utils.h"
#include "game/shop/ShopProductPreviewPanel.h"
#include "game/warp/ui/GachaAnimationHandler.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

namespace {
// Null when there is no persistence manager or it holds no game data, so callers must test it. It
// points into the manager's own data and is fetched anew for each prize instead of being stored.
GameData* Record() {
    DataPersistenceManager* persistence = DataPersistenceManager::instance;
    return persistence && persistence->gameData ? &*persistence->gameData : nullptr;
}

void Play(const engine::EventReference SoundEvents::*cue) {
    if (AudioManager::Instance && SoundEvents::Instance) AudioManager::Instance->PlayOneShot(SoundEvents::Instance->*cue);
}

void ShowRewards(const std::string& text, const std::vector<std::shared_ptr<CharacterClothing>>& costumes) {
    if (ShopProductPreviewPanel::Instance) ShopProductPreviewPanel::Instance->SetupRewards(text, costumes, 24, true);
}
}  // namespace

// Returns the first problem found, or nothing when the table is sound. Three entries, each within
// 1 to 3 and none repeated, together prove that every tier is present once.
std::optional<std::string> SlotMachineHandler::CheckRewards(const std::vector<SlotMachineReward>& rewards) {
    if (rewards.size() != 3) return "the slot machine needs three prize tiers, it has " + std::to_string(rewards.size());
    bool seen[3] = {false, false, false};
    double sum = 0;
    for (const SlotMachineReward& reward : rewards) {
        if (reward.tier < 1 || reward.tier > 3) return "tier " + std::to_string(reward.tier) + " is not one of 1, 2 and 3";
        if (seen[reward.tier - 1]) return "tier " + std::to_string(reward.tier) + " is listed twice";
        seen[reward.tier - 1] = true;
        // Written as a negated comparison so that NaN is refused too: NaN >= 0 is false, while a
        // plain rate < 0 would let it pass.
        if (!(reward.rate >= 0)) return "tier " + std::to_string(reward.tier) + " has a negative rate";
        sum += reward.rate;
    }
    // The tolerance of 0.001 accepts rates whose decimal fractions do not add up to exactly 100 in
    // binary.
    if (std::abs(sum - 100) > 1e-3) return "the rates add up to " + std::to_string(sum) + ", not 100";
    return std::nullopt;
}

// Walks the running total of the rates and returns the first tier whose total reaches r, which
// lies on the 0 to 100 scale. With rates 5, 25 and 70 in that order, r = 20 passes the total 5 and
// stops at 30, the second entry; r = 5 still belongs to the first. The result 0 means that r lies
// above the final total, which float rounding can leave slightly under 100.
int SlotMachineHandler::DrawTier(const std::vector<SlotMachineReward>& rewards, float r) {
    float sum = 0;
    for (const SlotMachineReward& reward : rewards) {
        sum += reward.rate;
        if (r <= sum) return reward.tier;
    }
    return 0;
}

void SlotMachineHandler::Awake() {
    // Checked once here; Roll relies on the stored ratesValid and does not check the table again.
    const auto problem = CheckRewards(slotMachineRewards);
    ratesValid = !problem;
    if (problem) engine::Log::Error("The slot machine is closed: " + *problem);
}

void SlotMachineHandler::Start() { StartCoroutine(QingqueTalkRandomly()); }

void SlotMachineHandler::OnEnable() { StartCoroutine(TalkFirstTime()); }

void SlotMachineHandler::OnDisable() {
    // Hidden mid-roll (a scene change): the jade is spent, so the prize is given now.
    if (isRolling) FinishRoll(pendingTier);
}

void SlotMachineHandler::Update() {
    if (currentStellarJadeText && MoneyManager::Instance) currentStellarJadeText->text = std::to_string(MoneyManager::Instance->stellarJade.amount);
    // Both buttons are locked for the whole roll, so the player can neither start a second one nor
    // close the panel with its button before the prize is given.
    if (rollButton) rollButton->interactable = !isRolling;
    if (closeButton) closeButton->interactable = !isRolling;
}

void SlotMachineHandler::Roll() {
    if (isRolling) return;
    if (!ratesValid) {
        engine::Log::Error("The slot machine's rates are broken; the roll is refused and nothing is charged");
        return;
    }
    // Drawn first: a draw that reaches no tier must not take the jade.
    const int tier = DrawTier(slotMachineRewards, engine::Random::Range(0.0f, 1.0f) * 100);
    if (tier == 0) {
        engine::Log::Error("The slot machine's draw reached no tier; nothing is charged");
        return;
    }
    MoneyManager* money = MoneyManager::Instance;
    // The last step that can refuse the roll. Once Consume succeeds the jade is gone, and the roll
    // must end in FinishRoll, which gives a prize or a refund.
    if (!money || !money->Consume(Currency(CurrencyType::StellarJade, stellarJadeRequired))) {
        engine::Log::Info("Not enough stellar jade for slot machine");
        return;
    }
    if (qingque) {
        qingque->Talk(QingqueDialogue::PlayerRoll);
        qingque->ShowEmotion(EmotionType::Normal);
    }
    engine::Log::Info("Obtained reward of tier: " + std::to_string(tier));
    isRolling = true;
    // Remembered outside the coroutine, because OnDisable has to know which prize is owed when the
    // animation does not get to its end.
    pendingTier = tier;
    StartCoroutine(RollSlots(tier));
}

engine::Routine SlotMachineHandler::RollSlots(int predeterminedRewardIndex) {
    const int tier = predeterminedRewardIndex;
    isRolling = true;
    pendingTier = tier;
    const int coverCount = static_cast<int>(rewardTierCovers.size());
    // Tiers count from 1 and covers from 0, so tier 3 lights the cover at index 2.
    const int target = tier - 1;
    int current = 0;
    float step = initialSpeed;
    engine::Transform* panel = gameObject->transform();
    engine::TransformTweens::Scale(panel, 0.9f, 0.1f)->OnComplete([panel] {
        engine::TransformTweens::Scale(panel, 1.1f, 0.2f)->OnComplete([panel] { engine::TransformTweens::Scale(panel, 1.0f, 0.1f); });
    });
    // Without a cover for the drawn tier the light show is skipped, as the search loop below could
    // not reach its target; the reactions and the prize still follow.
    if (coverCount > 0 && target >= 0 && target < coverCount) {
        // Runs a fixed number of steps for show, whatever the result. Each wait is the previous
        // one times slowdownFactor: 0.1 seconds with a factor of 1.5 would go on to 0.15 and
        // 0.225.
        for (int count = 0; count < lightUpCount; ++count) {
            LightUpTier(current);
            co_await engine::WaitForSeconds(step);
            current = (current + 1) % coverCount;
            step *= slowdownFactor;
        }
        // Goes on from where the fixed run stopped until the light meets the target. With 3 covers
        // and 10 fixed steps, current is 10 % 3 = 1; for target 0 it lights 1, 2 and then 0, where
        // it rests for a second. The index wraps round all covers, so a target within range is
        // reached in at most one lap.
        while (true) {
            LightUpTier(current);
            if (current == target) {
                co_await engine::WaitForSeconds(1);
                break;
            }
            co_await engine::WaitForSeconds(step);
            current = (current + 1) % coverCount;
            step *= slowdownFactor;
        }
    }
    if (pompom) pompom->HandsUpYay();
    if (qingque) {
        switch (target) {
            case 2: qingque->Talk(QingqueDialogue::Happy), qingque->ShowEmotion(EmotionType::Happy); break;
            case 1: qingque->Talk(QingqueDialogue::Surprised), qingque->ShowEmotion(EmotionType::Surprised); break;
            case 0: qingque->Talk(QingqueDialogue::Sad), qingque->ShowEmotion(EmotionType::Sad); break;
            default: break;
        }
    }
    co_await engine::WaitForSeconds(2.5f);
    if (qingque) qingque->ShowEmotion(EmotionType::Normal);
    FinishRoll(tier);
}

void SlotMachineHandler::FinishRoll(int tier) {
    // Cleared before the prize is given: if showing the reward disables this panel, OnDisable
    // finds no open roll and does not pay a second time.
    isRolling = false;
    pendingTier = 0;
    // False means that nothing was granted, so returning the full stake does not come on top of a
    // prize.
    if (!GetRewardForTier(tier)) {
        if (MoneyManager::Instance) MoneyManager::Instance->Add(CurrencyType::StellarJade, stellarJadeRequired);
        engine::Log::Error("The slot machine could not give its tier " + std::to_string(tier) + " prize; the " +
                           std::to_string(stellarJadeRequired) + " Stellar Jade are refunded");
    }
    // The jade is spent and the prize given: both reach the file together.
    if (DataPersistenceManager::instance) DataPersistenceManager::instance->SaveToLocal();
}

void SlotMachineHandler::LightUpTier(int tierToLightUp) {
    // The cover over the lit tier turns fully transparent and the others go to 0.3, so one tier
    // stands out at a time.
    for (int i = 0; i < static_cast<int>(rewardTierCovers.size()); ++i)
        if (engine::Image* cover = rewardTierCovers[static_cast<std::size_t>(i)]) cover->color.a = i == tierToLightUp ? 0.0f : 0.3f;
    switch (tierToLightUp) {
        case 0:
            if (pompom) pompom->LookUp();
            Play(&SoundEvents::slotMachine_1);
            break;
        case 1:
            if (pompom) pompom->LookMiddle();
            Play(&SoundEvents::slotMachine_2);
            break;
        case 2:
            if (pompom) pompom->LookDown();
            Play(&SoundEvents::slotMachine_3);
            break;
        default: engine::Log::Warning("Invalid tier"); break;
    }
}

// Grants the prize and shows it. Each return of false comes before anything is added to the record
// or the balance, and FinishRoll relies on that for its refund; keep new failure checks ahead of
// the granting calls.
bool SlotMachineHandler::GetRewardForTier(int tier) {
    AssetsManager* assets = AssetsManager::Instance;
    GameData* record = Record();
    if (!assets || !record) {
        engine::Log::Error("The slot machine prize needs the catalogue and the save record");
        return false;
    }
    switch (tier) {
        case 1: {
            // One item, TIER1_BODY, stands for the whole costume group: a player who already has
            // it gets one golden trash instead of the group.
            if (record->HasObtainedItem(TIER1_BODY)) {
                if (MoneyManager::Instance) MoneyManager::Instance->Add(CurrencyType::GoldenTrash, 1);
                ShowRewards("You've obtained a golden slime <sprite name=golden-trash>!", {});
                return true;
            }
            const auto pack = assets->GetClothingGroupByID(TIER1_PACK);
            if (!pack) {
                engine::Log::Error(std::string("The catalogue has no costume group ") + TIER1_PACK + " for the slot machine's first tier");
                return false;
            }
            assets->AquireCostumes(pack.get());
            ShowRewards("You've obtained a costume!", pack->clothes);
            return true;
        }
        case 2: {
            const auto pool = assets->GetAllValidNonDefaultClothes();
            // With no costume left to draw from, the tier pays a random four-star character, and
            // it fails only if the catalogue has none of those either.
            if (pool.empty()) {
                engine::Log::Info("Out of costumes, give random character instead");
                std::vector<std::shared_ptr<Character>> fourStars;
                for (const auto& character : assets->characters)
                    if (character && character->rarity == 4) fourStars.push_back(character);
                if (fourStars.empty()) {
                    engine::Log::Error("The catalogue has no four-star character for the slot machine's second tier");
                    return false;
                }
                const auto character = Utils::GetRandomElement(fourStars);
                record->AddItemObtained(ObtainedItem(character->itemID, ItemType::Character));
                if (GachaAnimationHandler::Instance) GachaAnimationHandler::Instance->ShowSingleReward(*character);
                return true;
            }
            // The empty pool was dealt with above, so one element can be drawn here.
            const auto piece = Utils::GetRandomElements(pool, 1).value().front();
            engine::Log::Info("Obtained: " + piece->name);
            record->AddItemObtained(ObtainedItem(piece->itemID, ItemType::Costume));
            ShowRewards("You've obtained a costume!", {piece});
            return true;
        }
        case 3: {
            const ObtainedItem prize = tier3Rewards[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(tier3Rewards.size())))];
            // Recorded before the catalogue lookup, so an item missing from the catalogue loses
            // only its reveal and is still granted.
            record->AddItemObtained(prize);
            if (const auto item = assets->GetMiscellaneousItemByID(prize.itemID))
                if (GachaAnimationHandler::Instance) GachaAnimationHandler::Instance->ShowSingleReward(*item);
            return true;
        }
        default: return true;
    }
}

engine::Routine SlotMachineHandler::TalkFirstTime() {
    co_await engine::WaitForSeconds(2);
    if (qingque) qingque->Talk(QingqueDialogue::Normal);
}

engine::Routine SlotMachineHandler::QingqueTalkRandomly() {
    // Loops for as long as the coroutine runs, with a new random pause each time. Talk may drop
    // the line during its cooldown, but the face goes back to Normal regardless.
    while (true) {
        co_await engine::WaitForSeconds(engine::Random::Range(RANDOM_TALK_MIN, RANDOM_TALK_MAX));
        if (qingque) {
            qingque->Talk(QingqueDialogue::Normal);
            qingque->ShowEmotion(EmotionType::Normal);
        }
    }
}

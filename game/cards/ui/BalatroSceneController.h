#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

class CardTableView;
class RunInfoSlot;
class UIPopup;
namespace engine {
class Button;
class Camera;
class Image;
class Text;
}  // namespace engine

// The card scene's screen: it starts the run, wires the buttons to the model and shows the model's
// figures, panels and button states every frame. Panels slide where the model says.
class BalatroSceneController : public engine::Component {
public:
    static inline BalatroSceneController* Instance = nullptr;

    engine::Handle<CardTableView> table;
    engine::Camera* mainCamera = nullptr;
    engine::GameObject* StarBG = nullptr;
    UIPopup* popup = nullptr;
    // Cards on a handheld's small screen are drawn larger than on a desktop.
    engine::Vector2 handheldCardSize{80, 112};

    engine::Text *RoundTMP = nullptr, *AnteTMP = nullptr, *MoneyTMP = nullptr, *ScoreRequireTmp = nullptr, *CurrentScoreTmp = nullptr;
    engine::Text *RunInfoTmp = nullptr, *RunInfoLevelTmp = nullptr, *ScoreTMP = nullptr, *ScoreForCardTMP = nullptr, *MultiplierTMP = nullptr;
    engine::Text *PlayerHandTMP = nullptr, *PlayerDiscardTMP = nullptr, *BlindNameTMP = nullptr, *BlindDescriptionTMP = nullptr;
    engine::Text *TicketAmountTmp = nullptr, *DeckCountTMP = nullptr;
    engine::Image *BlindImg = nullptr, *CashoutblindImg = nullptr;
    engine::GameObject *ShopUITab = nullptr, *BlindTab = nullptr;

    engine::Text *CashoutMoneyTMP = nullptr, *CashoutRoundMoneyTMP = nullptr, *CashOutTitleTMP = nullptr, *CashOutDescriptionTMP = nullptr,
                 *CashoutRemanningHandTmp = nullptr;
    std::vector<engine::GameObject*> HandBonusGO, MoneyRewardGO;

    engine::Text *BestHandTMP = nullptr, *MostHandPlayedTMP = nullptr, *CardPlayedTMP = nullptr, *CardDiscardedTMP = nullptr,
                 *CardPurchaseTMP = nullptr, *TimesRerolledTMP = nullptr, *AnteCountTMP = nullptr, *RoundCountTMP = nullptr,
                 *BlindNameLoseTMP = nullptr;
    engine::Image* BlindImgLose = nullptr;

    engine::Button *PlayButton = nullptr, *DiscardButton = nullptr, *RetryButton = nullptr, *ExitButton = nullptr, *RunInfoButton = nullptr,
                   *AdButton = nullptr, *CashOutButton = nullptr, *NextRunBtn = nullptr, *RerollButton = nullptr, *BuyButton = nullptr,
                   *sellButton = nullptr, *SelectButton = nullptr, *CloseRunInfoButton = nullptr;
    engine::Text *BuyPriceTmp = nullptr, *SellPriceTmp = nullptr, *ChooseBoosterPackText = nullptr;

    engine::GameObject *LoosePanel = nullptr, *RuninfoPanel = nullptr, *RunInfoHolder = nullptr, *BoosterPackUIPanel = nullptr;
    // The sliding panels by the model's names, with the anchored y each shows at.
    struct Slide {
        engine::GameObject* panel = nullptr;
        float shownAt = 0;
    };
    std::map<std::string, Slide> slides;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OpenRunInfo();
    void ShowPopup(const std::string& text);

private:
    void SlidePanel(const std::string& name, float y, float seconds);
    void ShowIcons(const std::vector<engine::GameObject*>& icons, int count);
    void StartStarDrift();
    std::vector<engine::Subscription> subscriptions;
};

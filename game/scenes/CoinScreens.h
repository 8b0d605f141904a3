#pragma once
#include "engine/core/Scene.h"

class CreditManager;
class ShopHandler;
class StellarJadeConverter;
class UserPanel;

// Builds the coin side of the main scene: the long-lived credit manager with its sign-in sources and
// sign-out link; the coin hooks of the shop, the banner page and the cloud save panel; the referral
// reward; and the coin-to-jade converter with the shop's button that opens it.
class CoinScreens {
public:
    static void Build(engine::Scene& scene, ShopHandler* shop, UserPanel* account);
    static CreditManager* BuildManager(engine::Scene& scene);
    static StellarJadeConverter* BuildConverter(engine::Scene& scene);
};

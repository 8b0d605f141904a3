#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace QuillFramework::Auth {

// Dispatches the links that open the app (the launch address, and links reaching the running app) by
// their first key word: a sign-in callback, the tailor shop or a minigame. Long-lived singleton.
class DeepLinkManager : public engine::Component {
public:
    static inline DeepLinkManager* Instance = nullptr;
    static constexpr const char* NO_LINK = "[none]";
    static constexpr const char* LOGIN_CALLBACK = "login-callback";
    static constexpr const char* SHOP_TAILOR = "shop_tailor";
    static constexpr const char* MINI_GAME = "mini-game";
    static constexpr const char* ITEM_MARK = "?item=";

    // The last link handled, or NO_LINK when the app was started without one.
    std::string deeplinkURL;

    void Awake() override;
    void OnDestroy() override;

    virtual engine::Routine OnDeepLinkActivated(std::string url);
    virtual void OnMinigameCallback(const std::string& url);
    virtual void OnShopTailorCallback(const std::string& url);
    virtual engine::Routine OnLoginCallback(std::string url);

    // The text after "?item=", empty when there is none.
    static std::string ItemOf(const std::string& url);

protected:
    // Records the link and logs it without its query and fragment (a sign-in link carries credentials).
    void Note(const std::string& url);
    // Exchanges a sign-in callback for a session, waiting for the auth set-up to publish its client.
    engine::Routine FinishSignIn(std::string url);

private:
    int activationId = 0;
};

}  // namespace QuillFramework::Auth

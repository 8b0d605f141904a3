#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace QuillFramework::Referral {

// The player's own referral code and the redemption of a friend's, on the maker's storage service.
class ReferralManager : public engine::Component {
public:
    static inline ReferralManager* Instance = nullptr;
    static constexpr const char* GET_CODE_PATH = "/v1/referral/get-referral-code";
    static constexpr const char* ADD_PRESENTEE_PATH = "/v1/referral/add-presentee";
    static constexpr const char* NOT_SIGNED_IN = "User is not signed in";
    static constexpr const char* SHARE_LINE = "\nShare this code with your friend.";
    static constexpr float TIMEOUT_SECONDS = 10;

    // The storage service's address (the "STORAGE_URL" setting unless set on the scene).
    std::string serverUrl;
    // Test hook: the HTTP client to use (the shared one when null).
    engine::HttpClient* httpClient = nullptr;

    engine::Event<> OnReferralCodeRedeemed;
    engine::Event<std::string> OnReferralCodeRedeemedFailed;
    engine::InputField* referralCodeInputField = nullptr;
    engine::Text* messageOutput = nullptr;
    engine::Button* redeemButton = nullptr;
    engine::Text* userReferralCodeUI = nullptr;

    void ReloadReferralCode();
    void OnButtonRedeemCodeClick();
    void RedeemCode(const std::string& referralCode);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Reload();
    engine::Routine Redeem(std::string referralCode);
    engine::HttpRequest Request(const std::string& method, const std::string& path, const std::string& token) const;
    void ShowMessage(const std::string& text);
};

}  // namespace QuillFramework::Referral

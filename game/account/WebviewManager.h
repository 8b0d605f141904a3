#pragma once
#include <string>

#include "auth/Provider.h"
#include "engine/os/InAppBrowser.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

// The login panel's four ways to sign in on one component: Google, Facebook and Apple through the auth
// server's OAuth page in the in-app browser tab, and e-mail with its own two fields.
class WebviewManager : public QuillFramework::Auth::Provider {
public:
    static inline engine::Handle<WebviewManager> instance;

    engine::Button* GoogleButton = nullptr;
    engine::Button* FacebookButton = nullptr;
    engine::Button* AppleButton = nullptr;
    engine::Button* EmailButton = nullptr;
    engine::InputField* EmailInput = nullptr;
    engine::InputField* PasswordInput = nullptr;
    std::string safeBrowsingNavigationBarColor = "#4B96E6";
    std::string safeBrowsingNavigationTextColor = "#FFFFFF";

    void OpenSafeBrowsing(const std::string& url);
    void CloseSafeBrowsing();
    void OnWebViewCallback(engine::InAppBrowser::CallbackType type, const std::string& data, const std::string& error);

    void Start() override;

protected:
    engine::Task<void> PerformSignIn(QuillFramework::Auth::LoginType loginType) override;
};

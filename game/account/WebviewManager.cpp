/*
 * Turns a tap on one of the login buttons into a sign-in attempt. Google, Facebook and Apple get
 * an address from the auth provider and hand it to the in-app browser, so for them PerformSignIn
 * ends once the page is launched; the deep link manager closes the tab and finishes the sign-in
 * later. E-mail runs to its end inside PerformSignIn, with no browser. What the browser reports
 * comes back through OnWebViewCallback, which writes it to the log and changes no state.
 */
#include "game/account/WebviewManager.h"

#include "auth/EmailPasswordProvider.h"
#include "auth/OAuthProvider.h"
#include "auth/gotrue/UrlText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using QuillFramework::Auth::LoginType;
using CallbackType = engine::InAppBrowser::CallbackType;

void WebviewManager::Start() {
    // The first one to start keeps the shared handle, through which the deep link manager closes
    // the tab. A later one destroys its whole game object, not just this component.
    if (!instance) instance = this;
    else if (instance.Get() != this) engine::Destroy(gameObject);
    // A button left unset is skipped, so a panel may offer fewer ways to sign in. The listener
    // holds a handle instead of a bare this, so a tap after the component is gone does nothing.
    const auto attach = [this](engine::Button* button, LoginType type) {
        if (!button) return;
        engine::Handle<WebviewManager> self(this);
        button->onClick.AddListener([self, type] {
            if (self) self->RunExclusive(self->PerformSignIn(type));
        });
    };
    attach(GoogleButton, LoginType::Google);
    attach(FacebookButton, LoginType::Facebook);
    attach(AppleButton, LoginType::Apple);
    attach(EmailButton, LoginType::Email);
}

engine::Task<void> WebviewManager::PerformSignIn(LoginType loginType) {
    using Identity = Supabase::Gotrue::Provider;
    switch (loginType) {
        case LoginType::Google:
        case LoginType::Facebook:
        case LoginType::Apple: {
            // The case labels let in three types, so whatever is neither Google nor Facebook here
            // is Apple. A type added to those labels needs its own branch, or it would sign in
            // with Apple.
            const Identity identity = loginType == LoginType::Google ? Identity::Google : loginType == LoginType::Facebook ? Identity::Facebook : Identity::Apple;
            const std::string url = QuillFramework::Auth::OAuthProvider::SignInAddress(this, identity);
            if (!url.empty()) OpenSafeBrowsing(url);
            break;
        }
        case LoginType::Email: {
            auto base = Provider::PerformSignIn();
            co_await base;
            // Read after the await: the text that counts is the one in the field once the base
            // step has finished, not the one at the tap.
            const std::string email = EmailInput ? EmailInput->text() : std::string();
            auto signIn = QuillFramework::Auth::EmailPasswordProvider::SignInWithPassword(
                this, email, QuillFramework::Auth::EmailPasswordProvider::TakePassword(PasswordInput));
            co_await signIn;
            break;
        }
    }
}

void WebviewManager::OpenSafeBrowsing(const std::string& url) {
    if (url.empty()) {
        engine::Log::Error("[SampleWebView] Input url is empty.");
        return;
    }
    // The browser can report after this component is destroyed; the handle then drops the report.
    engine::Handle<WebviewManager> self(this);
    engine::InAppBrowser::Launch(url, safeBrowsingNavigationBarColor, [self](CallbackType type, const std::string& data, const std::string& error) {
        if (self) self->OnWebViewCallback(type, data, error);
    });
}

void WebviewManager::CloseSafeBrowsing() { engine::InAppBrowser::Close(); }

void WebviewManager::OnWebViewCallback(CallbackType type, const std::string& data, const std::string& error) {
    using Supabase::Gotrue::UrlText;
    engine::Log::Info(std::string("OnWebViewCallback: ") + engine::InAppBrowser::ToString(type));
    // Addresses lose their query and fragment: a sign-in redirect carries credentials there.
    const std::string address = engine::Log::Escape(UrlText::WithoutQueryAndFragment(data));
    const std::string said = engine::Log::Escape(error);
    switch (type) {
        case CallbackType::Open:
            if (!error.empty()) engine::Log::Error("Fail to open WebView. Error:" + said);
            break;
        case CallbackType::Close:
            if (!error.empty()) engine::Log::Error("Fail to close WebView. Error:" + said);
            break;
        case CallbackType::PageLoaded:
            if (!data.empty()) engine::Log::Info("Loaded Page:" + address);
            break;
        case CallbackType::MultiWindowOpen: engine::Log::Info("MultiWindowOpen"); break;
        case CallbackType::MultiWindowClose: engine::Log::Info("MultiWindowClose"); break;
        case CallbackType::Scheme: engine::Log::Info("Scheme:" + address); break;
        case CallbackType::GoBack: engine::Log::Info("GoBack"); break;
        case CallbackType::GoForward: engine::Log::Info("GoForward"); break;
        case CallbackType::ExecuteJavascript: engine::Log::Info("ExecuteJavascript data : " + engine::Log::Escape(data) + ", error : " + said); break;
        case CallbackType::PageStarted:
            if (!data.empty()) engine::Log::Info("PageStarted Url : " + address);
            break;
        case CallbackType::BackButtonClose: engine::Log::Info("BackButtonClose"); break;
    }
}

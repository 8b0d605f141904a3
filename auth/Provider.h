#pragma once
#include <string>

#include "auth/gotrue/AuthError.h"
#include "auth/gotrue/Client.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace QuillFramework::Auth {

// The ways a login panel button can sign in.
enum class LoginType { Google = 0, Email = 1, Facebook = 2, Apple = 3 };

// Base of the sign-in providers: buttons only set a flag, and the next frame performs the flagged actions
// one after another (sign-out, sign-up, sign-in). While they run, further presses are ignored.
class Provider : public engine::Component {
public:
    // The redirect address of OAuth sign-ins: the application identifier followed by "://login-callback/".
    static inline Supabase::Gotrue::SignInOptions options;
    static std::string RedirectAddress();
    // The login panel's line after a sign-out, whether or not the server could be told.
    static constexpr const char* SIGNED_OUT = "Signed out.";

    void SignUp();
    void SignIn();
    void SignOut();
    bool Busy() const { return busy; }

    // The published client; logs and gives null while set-up has not ended.
    static Supabase::Gotrue::Client* ClientOrLog(const std::string& action);
    // A failure of an action: the reason's name becomes the manager's message for server errors; every
    // failure is logged and shown to the player.
    void Report(const Supabase::Gotrue::AuthError& error);

    void Awake() override;
    void Update() override;

protected:
    virtual engine::Task<void> PerformSignUp();
    virtual engine::Task<void> PerformSignIn();
    virtual engine::Task<void> PerformSignIn(LoginType loginType);
    virtual engine::Task<void> PerformSignOut();

    // Opens a sign-in address in the system browser.
    static bool OpenInBrowser(const std::string& url);
    // Runs `action` as this provider's one action under way; ignored while another runs.
    void RunExclusive(engine::Task<void> action);

    bool _doSignUp = false;
    bool _doSignOut = false;
    bool _doSignIn = false;

private:
    engine::Routine Step();
    bool busy = false;
};

}  // namespace QuillFramework::Auth

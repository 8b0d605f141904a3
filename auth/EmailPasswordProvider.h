#pragma once
#include "auth/Provider.h"
#include "engine/ui/InputField.h"

namespace QuillFramework::Auth {

// Signs up and signs in with the e-mail address and password typed into its two fields. The password
// field is cleared once it has been used, and the password is never logged.
class EmailPasswordProvider : public Provider {
public:
    static constexpr const char* CHECK_EMAIL = "Check your e-mail to confirm your account, then sign in.";

    engine::InputField* EmailInput = nullptr;
    engine::InputField* PasswordInput = nullptr;

    // The e-mail sign-in, shared with the in-app browser manager's e-mail way.
    static engine::Task<void> SignInWithPassword(Provider* provider, std::string email, std::string password);
    // The typed password; the field is emptied so it does not linger on screen or in memory longer.
    static std::string TakePassword(engine::InputField* field);

protected:
    engine::Task<void> PerformSignUp() override;
    engine::Task<void> PerformSignIn() override;
};

}  // namespace QuillFramework::Auth

/*
 * Builds the account part of the scene out of UiBuilder calls and hands each finished widget to
 * the component that drives it. BuildServices sets up the session objects and gives the save
 * manager a way to ask for a token. BuildPanels makes the login panel first, because the account
 * panel's buttons capture a pointer to it, then the cloud save screen, and last links the two.
 * Button handlers hold plain pointers to components, so those components must live as long as the
 * buttons do.
 */
#include "game/account/AccountScreens.h"

#include "auth/EmailPasswordProvider.h"
#include "auth/GitHubProvider.h"
#include "auth/SessionListener.h"
#include "auth/SupabaseManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "game/account/CloudSaveScreen.h"
#include "game/account/LoginPanel.h"
#include "game/account/RedeemCodePanel.h"
#include "game/account/ReferralManager.h"
#include "game/account/TavoRedirectButton.h"
#include "game/account/URLButtonController.h"
#include "game/account/UserPanel.h"
#include "game/account/UserPanelController.h"
#include "game/account/WebPage.h"
#include "game/account/WebviewManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/ui/CloudSavePanel.h"
#include "game/core/ui/UiBuilder.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using QuillFramework::Auth::SessionListener;
using QuillFramework::Auth::SupabaseManager;

namespace {
const Color FIELD{1, 1, 1, 1};
const Color BLUE{0.15f, 0.38f, 0.7f, 1};
const Color GREY{0.45f, 0.45f, 0.5f, 1};
// Under the shared reward panel (35), so a reward opened from these panels (a redeemed code) shows on top.
constexpr int ACCOUNT_SORTING_ORDER = 34;

// Makes a single-line input whose typed text and hint share one rectangle, so the hint sits
// exactly where typing will appear. Both are inset by 12 on each side: an area 400 wide leaves 376
// for text.
engine::InputField* Field(GameObject* parent, const std::string& name, engine::Rect area, const std::string& hint, bool password) {
    GameObject* go = UiBuilder::Panel(parent, name, area, FIELD)->gameObject;
    auto* field = go->AddComponent<engine::InputField>();
    field->password = password;
    // One cap for every caller: e-mail, password and referral code alike.
    field->characterLimit = 128;
    field->textComponent = UiBuilder::Label(go, "Text", {12, 0, area.width - 24, area.height}, "", 22, TextAnchor::MiddleLeft, UiBuilder::INK);
    // Typed characters that look like markup must stay visible as typed.
    field->textComponent->richText = false;
    // A long e-mail stays on one line instead of wrapping out of the low box.
    field->textComponent->enableWordWrapping = false;
    field->placeholder = UiBuilder::Label(go, "Placeholder", {12, 0, area.width - 24, area.height}, hint, 22, TextAnchor::MiddleLeft, GREY);
    return field;
}

// The e-mail way, OAuth ways, the status line and the terms gate.
LoginPanel* BuildLogin(engine::Scene& scene) {
    GameObject* canvas = UiBuilder::Canvas(scene, "LoginCanvas", ACCOUNT_SORTING_ORDER);
    // The component sits on the canvas, not on the box it shows and hides. ClosePanel switches off
    // only the dim and the box, so the panel itself stays active and can open them again.
    auto* panel = canvas->AddComponent<LoginPanel>();
    // Made before the boxes, since later siblings are drawn over earlier ones. The sign-in box and
    // the sign-out box share this one dim.
    panel->backgroundDim = UiBuilder::FillPanel(canvas, "LoginDim", Color(0, 0, 0, 0.6f))->gameObject;

    GameObject* box = UiBuilder::Panel(canvas, "LoginPanel", {40, 220, 460, 540}, UiBuilder::PAPER)->gameObject;
    // LoginPanel::Awake looks this group up through loginPanel, and OpenToS uses it to hide the
    // choices. Without it the box, which spans y 220 to 760, would show around the terms, which
    // span 300 to 660.
    box->AddComponent<engine::CanvasGroup>();
    panel->loginPanel = box;
    UiBuilder::Label(box, "Title", {20, 470, 360, 50}, "Sign in", 30, TextAnchor::MiddleLeft, UiBuilder::INK);
    UiBuilder::Button(box, "CloseLogin", {396, 474, 48, 48}, UiBuilder::CANCEL, "X", 24, [panel] { panel->ClosePanel(); });

    // Providers live on the canvas root: their actions must outlive the panel closing on sign-in.
    auto* email = canvas->AddComponent<QuillFramework::Auth::EmailPasswordProvider>();
    email->EmailInput = Field(box, "EmailInput", {30, 396, 400, 58}, "E-mail", false);
    email->PasswordInput = Field(box, "PasswordInput", {30, 326, 400, 58}, "Password", true);
    // Two buttons of 195 with a gap of 10 run from 30 to 430, the same edges as the input fields
    // above.
    UiBuilder::Button(box, "SignInEmail", {30, 252, 195, 58}, UiBuilder::CONFIRM, "Sign in", 24, [email] { email->SignIn(); });
    UiBuilder::Button(box, "SignUpEmail", {235, 252, 195, 58}, UiBuilder::BUTTON_DARK, "Sign up", 24, [email] { email->SignUp(); });

    UiBuilder::Label(box, "Or", {30, 212, 400, 30}, "or continue with", 18, TextAnchor::MiddleCenter, GREY);
    // Works on the same two input fields as the e-mail provider. The Google, Facebook and Apple
    // buttons are made without a handler here and passed to this component instead.
    auto* webview = canvas->AddComponent<WebviewManager>();
    webview->EmailInput = email->EmailInput;
    webview->PasswordInput = email->PasswordInput;
    webview->GoogleButton = UiBuilder::Button(box, "GoogleButton", {30, 148, 195, 56}, BLUE, "Google", 22);
    webview->FacebookButton = UiBuilder::Button(box, "FacebookButton", {235, 148, 195, 56}, BLUE, "Facebook", 22);
    auto* github = canvas->AddComponent<QuillFramework::Auth::GitHubProvider>();
    UiBuilder::Button(box, "GitHubButton", {30, 84, 195, 56}, UiBuilder::BUTTON_DARK, "GitHub", 22, [github] { github->SignIn(); });
    webview->AppleButton = UiBuilder::Button(box, "AppleButton", {235, 84, 195, 56}, UiBuilder::BUTTON_DARK, "Apple", 22);
    // OpenPanel switches this object off each time, which leaves GitHub alone in its row.
    panel->appleLoginButton = webview->AppleButton->gameObject;

    // Starts empty; LoginPanel::Update copies the manager's status message into it. As a child of
    // the box it disappears whenever the box is closed or faded out.
    panel->statusText = UiBuilder::Label(box, "LoginStatus", {20, 10, 420, 66}, "", 17, TextAnchor::MiddleCenter, UiBuilder::INK);

    // A sibling of the sign-in box, not a child: OpenToS sets the box's group to alpha 0 and not
    // interactable, which would also hide and block terms placed inside it.
    GameObject* terms = UiBuilder::Panel(canvas, "LoginTerms", {40, 300, 460, 360}, UiBuilder::PAPER)->gameObject;
    UiBuilder::Label(terms, "TermsText", {20, 120, 420, 220},
                     "Terms of Service\nSigning in keeps your progress with your account. Please read and accept the terms first.", 22,
                     TextAnchor::MiddleCenter, UiBuilder::INK);
    UiBuilder::Button(terms, "AcceptLoginTerms", {20, 24, 130, 64}, UiBuilder::CONFIRM, "Accept", 22, [panel] { panel->AccepToS(); });
    UiBuilder::Button(terms, "CancelLoginTerms", {165, 24, 130, 64}, UiBuilder::CANCEL, "Cancel", 22, [panel] { panel->CancelTos(); });
    UiBuilder::Button(terms, "LearnMoreLoginTerms", {310, 24, 130, 64}, UiBuilder::BUTTON_DARK, "Learn more", 20, [panel] { panel->RedirectLearnMoreToS(); });
    panel->termsOfServicePanel = terms;
    // ClosePanel and CloseLogoutPanel leave the terms alone, so they have to start switched off
    // here. OpenPanel then decides whether they are needed.
    terms->SetActive(false);

    GameObject* logout = UiBuilder::Panel(canvas, "LogoutPanel", {60, 380, 420, 220}, UiBuilder::PAPER)->gameObject;
    UiBuilder::Label(logout, "LogoutText", {20, 110, 380, 90}, "Sign out of your account?", 26, TextAnchor::MiddleCenter, UiBuilder::INK);
    auto* signOut = canvas->AddComponent<QuillFramework::Auth::Provider>();
    UiBuilder::Button(logout, "ConfirmSignOut", {20, 24, 180, 64}, UiBuilder::CANCEL, "Sign out", 24, [panel, signOut] {
        // The provider is on the canvas, which stays active when the next call hides the
        // confirmation box.
        signOut->SignOut();
        panel->CloseLogoutPanel();
    });
    UiBuilder::Button(logout, "CancelSignOut", {220, 24, 180, 64}, UiBuilder::BUTTON_DARK, "Cancel", 24, [panel] { panel->CloseLogoutPanel(); });
    panel->logoutPanel = logout;
    return panel;
}

// `login` is captured by the sign-in and sign-out buttons, so it must be built before this panel
// and outlive it.
UserPanel* BuildUser(engine::Scene& scene, LoginPanel* login) {
    GameObject* canvas = UiBuilder::Canvas(scene, "UserCanvas", ACCOUNT_SORTING_ORDER);
    auto* panel = canvas->AddComponent<UserPanel>();
    auto* referral = canvas->AddComponent<QuillFramework::Referral::ReferralManager>();
    panel->backgroundDim = UiBuilder::FillPanel(canvas, "UserDim", Color(0, 0, 0, 0.6f))->gameObject;

    GameObject* box = UiBuilder::Panel(canvas, "UserPanel", {40, 165, 460, 650}, UiBuilder::PAPER)->gameObject;
    panel->userPanel = box;
    UiBuilder::Label(box, "AccountTitle", {20, 580, 360, 50}, "Account", 30, TextAnchor::MiddleLeft, UiBuilder::INK);
    UiBuilder::Button(box, "CloseUser", {396, 584, 48, 48}, UiBuilder::CANCEL, "X", 24, [panel] { panel->CloseUserPanel(); });
    panel->userEmail = UiBuilder::Label(box, "UserEmail", {20, 530, 420, 44}, "", 22, TextAnchor::MiddleLeft, UiBuilder::INK);

    UiBuilder::Label(box, "CodeTitle", {20, 410, 420, 36}, "Your referral code", 20, TextAnchor::MiddleLeft, GREY);
    // One label with two holders: ReferralManager writes the code or its loading text into it, and
    // UserPanel keeps the same label as giftCode.
    referral->userReferralCodeUI = UiBuilder::Label(box, "ReferralCode", {20, 330, 420, 80}, "", 24, TextAnchor::MiddleCenter, UiBuilder::INK);
    panel->giftCode = referral->userReferralCodeUI;

    // Groups the redeem widgets, whose positions count from this area: the input at 66 ends up at
    // 160 + 66 = 226 in the account box.
    GameObject* redeem = UiBuilder::Rect(box, "RedeemCodePanel", {0, 160, 460, 170});
    redeem->AddComponent<RedeemCodePanel>();
    UiBuilder::Label(redeem, "RedeemTitle", {20, 126, 420, 36}, "Redeem a friend's code", 20, TextAnchor::MiddleLeft, GREY);
    referral->referralCodeInputField = Field(redeem, "ReferralCodeInput", {20, 66, 280, 56}, "Friend's code", false);
    referral->redeemButton = UiBuilder::Button(redeem, "RedeemButton", {310, 66, 130, 56}, UiBuilder::CONFIRM, "Redeem", 22, [referral] { referral->OnButtonRedeemCodeClick(); });
    referral->messageOutput = UiBuilder::Label(redeem, "RedeemMessage", {20, 6, 420, 54}, "", 18, TextAnchor::MiddleCenter, UiBuilder::INK);

    // Has the same rectangle as the cloud save button made after it. If both were active, the
    // later one would lie on top and take the tap, so their visibility has to be kept in step.
    panel->loginButton = UiBuilder::Button(box, "UserSignIn", {20, 90, 420, 60}, UiBuilder::CONFIRM, "Sign in", 24, [panel, login] {
        // Closing comes first because both canvases have the same sorting order and a dim of their
        // own; otherwise the two panels would be open together.
        panel->CloseUserPanel();
        login->OpenPanel();
    });
    // Gets its handler in BuildPanels, as the cloud save screen does not exist yet at this point.
    panel->cloudSaveButton = UiBuilder::Button(box, "CloudSave", {20, 90, 420, 60}, UiBuilder::BUTTON_DARK, "Cloud save", 24);
    panel->logoutButton = UiBuilder::Button(box, "UserSignOut", {20, 20, 205, 60}, UiBuilder::CANCEL, "Sign out", 24, [panel, login] {
        panel->CloseUserPanel();
        login->OpenLogoutPanel();
    });
    // The panel's own object holds the controller: it closes the panel when it wakes, as the panel does.
    auto* buttons = box->AddComponent<QuillFramework::Example::UserPanelController>();
    buttons->signinButton = panel->loginButton;
    buttons->signoutButton = panel->logoutButton;

    // The maker's pages, all under the website setting.
    auto* stores = box->AddComponent<TavoRedirectButton>();
    auto* pages = box->AddComponent<URLButtonController>();
    // The page is worked out at the tap, not while building, so the handler uses the website
    // setting as it is then.
    UiBuilder::Button(box, "PrivacyPolicyButton", {20, 470, 133, 50}, UiBuilder::BUTTON_DARK, "Privacy", 18,
                      [pages] { pages->OpenURL(WebPage::OnWebsite(WebPage::PRIVACY_POLICY_PATH)); });
    // The three buttons of this row fill 20 to 440: widths 133, 134 and 133 with gaps of 10.
    UiBuilder::Button(box, "TavoStoreButton", {163, 470, 134, 50}, BLUE, "Zippy Tavo", 18, [stores] { stores->RedirectToTavo(); });
    UiBuilder::Button(box, "TwirlerStoreButton", {307, 470, 133, 50}, BLUE, "Zippy Twirler", 18, [stores] { stores->RedirectToTwirler(); });
    return panel;
}
}  // namespace

// The save manager must already sit on a root object of the scene when this runs. The search looks
// only at components of the roots themselves, and a save manager added later gets no token source.
void AccountScreens::BuildServices(engine::Scene& scene) {
    auto* listener = scene.CreateGameObject("SessionListener")->AddComponent<SessionListener>();
    auto* manager = scene.CreateGameObject("SupabaseManager")->AddComponent<SupabaseManager>();
    manager->sessionListener = listener;
    // The cloud save asks for the signed-in player's token.
    for (GameObject* root : scene.GetRootGameObjects())
        if (auto* persistence = root->GetComponent<supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager>())
            persistence->accessTokenSource = [] {
                // Looked up on each request instead of captured, so the answer follows the current
                // manager. No manager or no signed-in player gives an empty result, not an empty
                // token.
                auto* auth = SupabaseManager::Instance;
                return auth && auth->IsSingedIn() ? auth->GetAccessToken() : std::nullopt;
            };
    // The first sign-in on a save record is worth a small gift; the next save keeps it.
    listener->OnSignedIn.Subscribe([] {
        // Runs on every sign-in event, so GiftFirstTimeLogin is what has to tell a first login
        // from a repeated one. With no money manager, save manager or loaded record, the event
        // passes without a gift.
        auto* persistence = supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager::instance;
        if (MoneyManager::Instance && persistence && persistence->gameData) MoneyManager::Instance->GiftFirstTimeLogin(*persistence->gameData);
    });
}

AccountScreens::Panels AccountScreens::BuildPanels(engine::Scene& scene, GameObject* bannerPage) {
    Panels panels;
    panels.login = BuildLogin(scene);
    panels.user = BuildUser(scene, panels.login);
    CloudSavePanel* cloud = CloudSaveScreen::Build(scene);
    UserPanel* account = panels.user;
    // Can only be added now that both screens exist. The account panel is closed first, so it is
    // not still open when the player leaves the cloud save screen.
    account->cloudSaveButton->onClick.AddListener([account, cloud] {
        account->CloseUserPanel();
        cloud->OpenSavePanel();
    });
    // In the banner page's top bar, so it goes wherever the page goes.
    UserPanel* user = panels.user;
    UiBuilder::Button(bannerPage, "AccountButton", {452, 912, 82, 42}, UiBuilder::BUTTON_DARK, "Account", 17, [user] { user->OpenUserPanel(); });
    return panels;
}

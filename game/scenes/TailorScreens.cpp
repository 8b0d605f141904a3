/*
 * Builds the tailor's canvas: one panel with a top bar and, below it, a shop face and an order
 * form that occupy the same area. Build makes the shop handler before the faces, because both
 * faces are wired to it: BuildShopFace fills its fields, and BuildFormFace gives the form handler
 * a way back to it. The click callbacks hold plain pointers to handlers or tiles, so those must
 * live as long as the buttons. The form face and the whole panel end up inactive, while the canvas
 * that carries the shop handler stays active.
 */
#include "game/scenes/TailorScreens.h"

#include "auth/SupabaseManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ServiceSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/ui/FitTextToBox.h"
#include "game/core/ui/UIButton.h"
#include "game/core/ui/UiBuilder.h"
#include "game/tailor/ShopOrderCostume.h"
#include "game/tailor/TailorFormHandler.h"
#include "game/tailor/TailorReferenceImageHandler.h"
#include "game/tailor/TailorShopHandler.h"
#include "game/core/ui/ContentSprites.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

namespace {
using QuillFramework::Auth::SupabaseManager;

// The instance is tested first, so a scene without an account manager counts as signed out.
bool SignedIn() { return SupabaseManager::Instance && SupabaseManager::Instance->IsSingedIn(); }
// Each face's own client, on the credit service with the signed-in player's token.
std::unique_ptr<TailorAPIHandler> MakeClient() {
    // The address is read when a handler calls this factory, not when the scene is built.
    return std::make_unique<TailorAPIHandler>(engine::ServiceSettings::Get(engine::ServiceSettings::CREDIT_URL),
                                              []() -> std::optional<std::string> {
                                                  // The token is looked up on each call of this
                                                  // lambda, so a sign-in or sign-out after the client
                                                  // was made still counts. The same test keeps a null
                                                  // Instance from being dereferenced.
                                                  return SignedIn() ? SupabaseManager::Instance->GetAccessToken() : std::nullopt;
                                              });
}

const Color GREY{0.45f, 0.45f, 0.5f, 1};
const Color TILE_BACK{0.2f, 0.24f, 0.42f, 1};
const Color OBTAINED{0.62f, 0.86f, 0.64f, 1};

// Adds UIButton to a plain button and fixes the caption size at 24. onClick may be null, as for
// Upload and Send: those buttons get no action here and are handed to a handler's field instead.
engine::Button* Action(GameObject* parent, const std::string& name, engine::Rect area, Color color, const std::string& caption,
                       std::function<void()> onClick) {
    engine::Button* button = UiBuilder::Button(parent, name, area, color, caption, 24, std::move(onClick));
    button->gameObject->AddComponent<UIButton>();
    return button;
}

// The coin balance in the top bar: the coin and the number.
engine::Text* CoinLine(GameObject* bar) {
    // The icon ends at 44 and the number runs from 48 to 134 inside the 140 wide plate, which
    // itself ends at 524, 16 short of the panel's edge.
    engine::Image* back = UiBuilder::Panel(bar, "TailorCoins", {384, 884, 140, 56}, UiBuilder::PAPER);
    UiBuilder::Panel(back->gameObject, "Icon", {8, 10, 36, 36}, Color::White(), ContentSprites::Get("quill-coin"))->raycastTarget = false;
    return UiBuilder::Label(back->gameObject, "TailorCreditAmount", {48, 0, 86, 56}, "0", 24, TextAnchor::MiddleLeft, UiBuilder::INK);
}

// One custom costume: the picture (the tile's own button opens the preview), the purchase button
// with the price, and the "Obtained" band that replaces it once owned.
ShopOrderCostume* CostumeTile(GameObject* holder) {
    // Two tiles of 240 take 480 of the list content's 492 units of width, which leaves 12 for
    // gaps.
    const float w = 240, h = 250;
    engine::Image* back = UiBuilder::Panel(holder, "OrderCostume", {0, 0, w, h}, TILE_BACK);
    auto* previewButton = back->gameObject->AddComponent<engine::Button>();
    previewButton->targetGraphic = back;
    back->gameObject->AddComponent<UIButton>();
    auto* tile = back->gameObject->AddComponent<ShopOrderCostume>();
    tile->icon = UiBuilder::Panel(back->gameObject, "Icon", {30, 80, 180, 160}, Color::White());
    tile->icon->preserveAspect = true;
    // The picture lies over the tile's background, the preview button's target, so it lets rays
    // through and a tap on it still reaches that button.
    tile->icon->raycastTarget = false;
    tile->ownerText = UiBuilder::Label(back->gameObject, "OwnerText", {10, 60, 220, 20}, "", 16);
    // The callback captures the tile component, which therefore has to be added before this line.
    // The caption stays empty because the price is a separate label over the same box.
    engine::Button* purchase = Action(back->gameObject, "PurchaseOrderCostume", {20, 10, 200, 56}, UiBuilder::GOLD, "", [tile] { tile->Purchase(); });
    tile->purchaseButton = purchase;
    tile->priceText = UiBuilder::Label(back->gameObject, "PriceText", {20, 10, 200, 56}, "", 24, TextAnchor::MiddleCenter, UiBuilder::INK);
    // The label covers the whole purchase button and would otherwise take the taps meant for it.
    tile->priceText->raycastTarget = false;
    engine::Image* obtained = UiBuilder::Panel(back->gameObject, "ObtainedText", {20, 10, 200, 56}, OBTAINED);
    obtained->raycastTarget = false;
    // The band has exactly the purchase button's box, so it starts hidden and covers the button's
    // place once shown.
    obtained->gameObject->SetActive(false);
    tile->obtainedText = obtained->gameObject;
    // The price sits over the purchase button and reads "Obtained" over the band once owned.
    tile->priceText->gameObject->SetAsLastSibling();
    return tile;
}

void BuildShopFace(GameObject* face, TailorShopHandler* shop) {
    // Pairs a button's looks with the address of the handler field that receives it, so one loop
    // can build all the filters and hand them over.
    struct Filter {
        const char* name;
        const char* caption;
        float x;
        engine::Button** field;
    };
    // The left edges step by 174, a button of 160 and a gap of 14: 16, 190 and 364, with the last
    // button ending at 524.
    const Filter filters[] = {{"FilterBestSeller", "Best sellers", 16, &shop->filterButtonBestSeller},
                              {"FilterLatest", "Latest", 190, &shop->filterButtonLatest},
                              {"FilterOldest", "Oldest", 364, &shop->filterButtonOldest}};
    for (const Filter& f : filters) *f.field = UiBuilder::Button(face, f.name, {f.x, 806, 160, 56}, UiBuilder::BUTTON_DARK, f.caption, 22);

    GameObject* list = UiBuilder::Rect(face, "TailorCostumes", {16, 342, 508, 450});
    list->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.25f);
    // The dim backing gives the mask its shape and stays visible, while tiles scrolled past its
    // edge are cut off.
    list->AddComponent<engine::Mask>()->showMaskGraphic = true;
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    GameObject* content = list->CreateChild("Content");
    auto* contentRect = engine::RectTransform::Ensure(content);
    // Anchors and pivot all sit at the top left, so a growing height extends the content downwards
    // and the first row stays where it is. The height is 0 here, and the width of 492 is the
    // list's 508 less 8 on each side.
    contentRect->anchorMin = contentRect->anchorMax = contentRect->pivot = {0, 1};
    contentRect->anchoredPosition = {8, -8};
    contentRect->sizeDelta = {492, 0};
    scroll->content = contentRect;
    shop->scrollRect = scroll;
    shop->costumesHolder = content;
    // The builder function itself takes the place of a prefab: called with a holder, it makes a
    // new tile under it.
    shop->costumePrefab = CostumeTile;
    // A child of the list and not of its content, so the notice neither scrolls nor counts among
    // the tiles.
    shop->shopNoticeText = UiBuilder::Label(list, "TailorShopNotice", {30, 150, 448, 150}, "", 24);
    shop->shopNoticeText->raycastTarget = false;
    shop->shopNoticeText->gameObject->SetActive(false);

    engine::Image* orders = UiBuilder::Panel(face, "OrderStatus", {16, 100, 508, 230}, UiBuilder::PAPER);
    UiBuilder::Label(orders->gameObject, "OrderStatusTitle", {12, 190, 300, 36}, "Your orders", 22, TextAnchor::MiddleLeft, UiBuilder::INK);
    shop->orderStatusText = UiBuilder::Label(orders->gameObject, "OrderStatusText", {12, 8, 484, 180}, "You have not ordered a costume yet.", 16,
                                             TextAnchor::UpperLeft, UiBuilder::INK);
    // Text too long for the 180 tall box is split into pages instead of spilling over the title;
    // the arrows below step through them.
    shop->orderStatusText->overflowMode = engine::Text::Overflow::Page;
    // The pager's 174 units are an arrow of 48, a gap of 2, the page text of 74, a gap of 2 and
    // the other arrow of 48.
    GameObject* pager = UiBuilder::Rect(orders->gameObject, "OrderStatusPageCount", {330, 188, 174, 40});
    Action(pager, "OrderStatusPrevious", {0, 0, 48, 40}, UiBuilder::BUTTON_DARK, "<", [shop] { shop->OrderStatusPreviousPage(); });
    shop->orderStatusPageCountText = UiBuilder::Label(pager, "OrderStatusPageText", {50, 0, 74, 40}, "", 20, TextAnchor::MiddleCenter, UiBuilder::INK);
    Action(pager, "OrderStatusNext", {126, 0, 48, 40}, UiBuilder::BUTTON_DARK, ">", [shop] { shop->OrderStatusNextPage(); });
    shop->orderStatusPageCount = pager;
    // The starting line needs no paging, so the arrows begin hidden; the handler holds the pager
    // object and can show it.
    pager->SetActive(false);

    Action(face, "OpenTailorForm", {120, 24, 300, 64}, UiBuilder::CONFIRM, "Order a costume", [shop] { shop->OpenForm(); });
}

// Wires a new form handler to the widgets of this face and returns it. The shop handler must
// already exist, since the form keeps a handle to it and the back button calls it.
TailorFormHandler* BuildFormFace(GameObject* face, TailorShopHandler* shop) {
    auto* form = face->AddComponent<TailorFormHandler>();
    form->makeClient = MakeClient;
    form->shopHandler = engine::Handle<TailorShopHandler>(shop);
    UiBuilder::Label(face, "FormTitle", {16, 806, 508, 56}, "Order a custom costume", 28);

    GameObject* field = UiBuilder::Panel(face, "TailorMessageInput", {16, 660, 508, 136}, Color::White())->gameObject;
    auto* input = field->AddComponent<engine::InputField>();
    input->multiLine = true;
    input->characterLimit = 500;
    input->textComponent = UiBuilder::Label(field, "Text", {12, 8, 484, 120}, "", 20, TextAnchor::UpperLeft, UiBuilder::INK);
    // What the player types is shown literally; with rich text on, typed tags would be read as
    // formatting.
    input->textComponent->richText = false;
    // Same box and alignment as the text, so the hint stands where the typing will begin.
    input->placeholder = UiBuilder::Label(field, "Placeholder", {12, 8, 484, 120}, "Describe the costume you would like...", 20,
                                          TextAnchor::UpperLeft, GREY);
    // The form gets the label that the field draws into, not the input field itself.
    form->message = input->textComponent;

    // One sprite fills the slot now and also serves as emptySprite, so a cleared slot can look as
    // it did at the start.
    engine::SpritePtr empty = ContentSprites::Solid("empty-sprite", Color(0.16f, 0.18f, 0.3f, 1));
    engine::Image* slot = UiBuilder::Panel(face, "ReferenceImage", {150, 404, 240, 240}, Color::White(), empty);
    slot->preserveAspect = true;
    UiBuilder::Label(slot->gameObject, "ImageText", {10, 10, 220, 220}, "No reference picture", 22);
    form->referenceImage = slot;
    auto* picture = face->AddComponent<TailorReferenceImageHandler>();
    picture->imageDisplay = slot;
    picture->emptySprite = empty;
    picture->uploadButton = Action(face, "UploadReferenceImage", {190, 338, 160, 56}, UiBuilder::BUTTON_DARK, "Upload", nullptr);

    form->orderCostText = UiBuilder::Label(face, "OrderCostText", {16, 100, 508, 226}, "Loading the tailor's prices...", 20,
                                           TextAnchor::MiddleCenter);
    auto* fit = form->orderCostText->gameObject->AddComponent<FitTextToBox>();
    // Equal to the label's own size, so fitting can shrink a long price text but not enlarge a
    // short one.
    fit->maxSize = 20;
    form->sendRequestButton = Action(face, "SendTailorOrder", {300, 24, 200, 64}, UiBuilder::CONFIRM, "Send", nullptr);
    Action(face, "BackToTailorShop", {40, 24, 200, 64}, UiBuilder::BUTTON_DARK, "Tailor shop", [shop] {
        // The way back starts the same coroutine as the button that opens the tailor, and it runs
        // on the shop handler, not on the form.
        shop->StartCoroutine(shop->OpenShop(""));
    });
    return form;
}
}  // namespace

TailorScreens::Built TailorScreens::Build(engine::Scene& scene, GameObject* shopPanel) {
    GameObject* canvas = UiBuilder::Canvas(scene, "Tailor", 27);
    auto* shop = canvas->AddComponent<TailorShopHandler>();
    // This and the sign-in test are passed as functions, so the player's state is read when the
    // handler calls them and not fixed at build time.
    shop->makeClient = MakeClient;
    shop->signedInSource = SignedIn;
    GameObject* panel = UiBuilder::FillPanel(canvas, "TailorPanel", UiBuilder::NIGHT)->gameObject;
    shop->panel = panel;
    UiBuilder::Label(panel, "TailorTitle", {140, 880, 240, 64}, "Tailor", 40);
    Action(panel, "CloseTailor", {16, 884, 120, 56}, UiBuilder::CANCEL, "Back", [shop] { shop->ClosePanel(); });
    shop->creditAmountText = CoinLine(panel);

    // Both faces use one rectangle that ends at 870, below the bar's widgets, which start at 880.
    // They overlap, so only one should be active at a time.
    GameObject* shopFace = UiBuilder::Rect(panel, "TailorShopFace", {0, 0, 540, 870});
    GameObject* formFace = UiBuilder::Rect(panel, "TailorFormFace", {0, 0, 540, 870});
    shop->shop = shopFace;
    shop->form = formFace;
    BuildShopFace(shopFace, shop);
    Built built{shop, BuildFormFace(formFace, shop)};
    // Only the form face is turned off, so the shop face is the one that shows when the panel
    // opens. The handler sits on the canvas, outside the panel, and can run its coroutines while
    // the panel is closed.
    formFace->SetActive(false);
    panel->SetActive(false);

    // Without a shop panel everything else is still built. With one, its button keeps a plain
    // pointer to the handler on the tailor canvas, so that canvas must live as long as the button.
    if (shopPanel)
        Action(shopPanel, "OpenTailor", {360, 728, 164, 60}, UiBuilder::BUTTON_DARK, "Tailor", [shop] { shop->StartCoroutine(shop->OpenShop("")); });
    return built;
}

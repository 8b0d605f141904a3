/*
 * Drives the custom costume order form through the running app: opening it, typing, picking a
 * picture, confirming the price and reading the popup that follows. The orders and coins are then
 * checked on the fake service, so a popup that disagrees with what was charged is caught. Sending
 * needs the prices to be known first, so most tests wait for CanSend() before they type. The
 * central rule is that one wish gives one charge: after a lost answer the form stays closed to new
 * orders until the player's order list has been read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Time.h"
#include "engine/os/PictureHeader.h"
#include "engine/os/SecretBox.h"
#include "engine/ui/Image.h"
#include "game/tailor/TailorFormHandler.h"
#include "game/tailor/TailorReferenceImageHandler.h"
#include "tests/game/tailor/TailorTestBed.h"

using fakes::FakeReply;

// The order form in the running app, signed in, against the credit fake's tailor routes.
class TailorFormFlow : public TailorTestBed {
protected:
    void SetUp() override {
        TailorTestBed::SetUp();
        StartSignedIn();
    }
    // Looked up again at each call, so no pointer is kept between steps. It needs the app to be
    // running with its scene loaded.
    static TailorFormHandler* Form() { return engine::SceneManager::FindObjectOfType<TailorFormHandler>(true); }
    static engine::Image* Slot() { return Form()->referenceImage; }
    // True means only that some popup came up. It may be the price question or a complaint about
    // the input, so the caller has to check its text.
    bool Send() {
        if (!app->Tap("SendTailorOrder")) return false;
        return app->WaitFor([] { return UIPopup::Instance->IsShown(); }, 5);
    }
    // Confirms the price question and waits for the outcome popup.
    bool ConfirmAndWait() {
        // Taps Confirm only when the price question is showing, since the same button also closes
        // other popups.
        if (!PopupSays("Send a custom costume order for ") || !app->Tap("Confirm")) return false;
        // Both conditions are needed: the question itself was a popup a moment ago, and the
        // outcome is ready only once the requests have ended.
        return app->WaitFor([] { return Idle() && UIPopup::Instance->IsShown(); }, 20);
    }
    static std::string UploadCaption() {
        return engine::SceneManager::Find("UploadReferenceImage")->GetComponentInChildren<engine::Text>(true)->text;
    }
    // Cuts off the data prefix and leaves the base64 text. The argument must be at least as long
    // as the prefix, or substr throws.
    std::string Image(const std::string& orderImage) {
        return orderImage.substr(std::string(TailorAPIHandler::IMAGE_PREFIX).size());
    }
};

TEST_F(TailorFormFlow, AnOrderWithoutAPictureIsChargedAndReportedWithItsTime) {
    OpenTailorForm();
    ASSERT_TRUE(app->WaitFor([] { return Form()->CanSend(); }, 5));
    EXPECT_NE(TextOf("OrderCostText").find("Each order costs 100<sprite name=quill-coin>"), std::string::npos);
    EXPECT_NE(TextOf("OrderCostText").find("<color=yellow>10%</color>"), std::string::npos);
    // Six characters are enough without a picture; a later test shows that the five of "cape!" are
    // not.
    Type("TailorMessageInput", "capes!");
    ASSERT_TRUE(Send());
    EXPECT_TRUE(PopupSays("Send a custom costume order for 100<sprite name=quill-coin>?"));
    ASSERT_TRUE(ConfirmAndWait());
    EXPECT_TRUE(PopupSays("Order sent successfully!\nEstimated time to complete your order is 72 hours"));
    const auto orders = tailor.OrdersOf(UserId());
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].message, "capes!");
    EXPECT_EQ(orders[0].image, TailorAPIHandler::IMAGE_PREFIX);
    // The price of 100 is taken from the 500 coins of a new user, which leaves the 400 expected on
    // the form.
    EXPECT_EQ(credit.BalanceOf(UserId()), fakes::FakeCreditService::NEW_USER_COINS - 100);
    // The balance on the form is the service's, fetched again after the order.
    EXPECT_TRUE(app->WaitFor([] { return TextOf("TailorCreditAmount") == "400"; }, 5));
    // The form keeps what was sent.
    EXPECT_EQ(Form()->message->text, "capes!");
}

TEST_F(TailorFormFlow, APictureIsPickedShownAtTheOrderSizeSentAndReleasedOnRemove) {
    OpenTailorForm();
    ASSERT_TRUE(app->WaitFor([] { return Form()->CanSend(); }, 5));
    // The longer side is brought to 512, a quarter of 2048, and 1024 becomes 256 by the same
    // factor.
    PictureToPick(2048, 1024);
    ASSERT_TRUE(app->Tap("UploadReferenceImage"));
    ASSERT_TRUE(app->WaitFor([] { return Form()->ValidImage(); }, 5));
    EXPECT_EQ(Slot()->sprite->width(), 512);
    EXPECT_EQ(Slot()->sprite->height(), 256);
    EXPECT_EQ(UploadCaption(), "Remove");
    EXPECT_TRUE(log.Contains("Permission result: Granted"));
    EXPECT_FALSE(Shown("ImageText"));

    // An empty message is fine beside a picture.
    ASSERT_TRUE(Send());
    ASSERT_TRUE(ConfirmAndWait());
    EXPECT_TRUE(PopupSays("Order sent successfully!"));
    const auto orders = tailor.OrdersOf(UserId());
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].message, "");
    // Decodes what the service received, so the test sees that the scaled picture was sent and not
    // the original 2048 x 1024 one.
    const auto png = engine::SecretBox::FromBase64(Image(orders[0].image));
    ASSERT_TRUE(png);
    const auto sent = engine::ReadableTexture::DecodePNG(std::vector<uint8_t>(png->begin(), png->end()));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->width(), 512);
    EXPECT_EQ(sent->height(), 256);
    // Closes the outcome popup before the form is used again.
    ASSERT_TRUE(app->Tap("Confirm"));

    // A weak pointer doesn't keep the texture alive, so it expires only if the slot was the last
    // owner. This is checked before the next tick: the memory must be freed by the removal itself.
    std::weak_ptr<engine::Texture> picked = Slot()->sprite->texture;
    // The same button removes the picture when one is loaded, so this tap opens no picker.
    ASSERT_TRUE(app->Tap("UploadReferenceImage"));
    EXPECT_FALSE(Form()->ValidImage());
    EXPECT_TRUE(picked.expired());
    app->Tick();
    EXPECT_TRUE(Shown("ImageText"));
    EXPECT_EQ(UploadCaption(), "Upload");
}

// The picked picture's size, then the size the slot's sprite must have.
struct PickCase {
    const char* name;
    int w, h;
    int spriteW, spriteH;
};
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class TailorPictureSizes : public TailorFormFlow, public ::testing::WithParamInterface<PickCase> {};

// Every picture ends up at the order size with its aspect kept; a small one is enlarged.
TEST_P(TailorPictureSizes, EndUpAtTheOrderSize) {
    const auto& c = GetParam();
    OpenTailorForm();
    PictureToPick(c.w, c.h);
    ASSERT_TRUE(app->Tap("UploadReferenceImage"));
    ASSERT_TRUE(app->WaitFor([] { return Form()->ValidImage(); }, 5));
    EXPECT_EQ(Slot()->sprite->width(), c.spriteW);
    EXPECT_EQ(Slot()->sprite->height(), c.spriteH);
    EXPECT_EQ(Slot()->sprite->pivot, (engine::Vector2{0.5f, 0.5f}));
}

// The longer side always becomes 512: 100 x 50 grows by 5.12 to 512 x 256, and 600 x 1200 shrinks
// to 256 x 512.
INSTANTIATE_TEST_SUITE_P(Pictures, TailorPictureSizes,
                         ::testing::Values(PickCase{"WidePhoto", 2048, 1024, 512, 256}, PickCase{"SmallWide", 100, 50, 512, 256},
                                           PickCase{"Square", 300, 300, 512, 512}, PickCase{"Tall", 600, 1200, 256, 512}));

TEST_F(TailorFormFlow, ACancelledOrUnreadablePickLeavesTheSlotAsItWas) {
    OpenTailorForm();
    // An empty path plays a pick that the player cancelled.
    engine::GalleryPicker::ScriptNextPick("");
    ASSERT_TRUE(app->Tap("UploadReferenceImage"));
    // A plain wait, because the expected result is that nothing changes and there is no event to
    // wait for.
    app->Wait(0.1f);
    EXPECT_FALSE(Form()->ValidImage());
    const std::string broken = dir.File("broken.png");
    std::ofstream(broken) << "not a picture";
    engine::GalleryPicker::ScriptNextPick(broken);
    ASSERT_TRUE(app->Tap("UploadReferenceImage"));
    app->Wait(0.1f);
    EXPECT_FALSE(Form()->ValidImage());
    EXPECT_TRUE(log.Contains("Couldn't load texture from " + broken));
    EXPECT_EQ(UploadCaption(), "Upload");
}

TEST_F(TailorFormFlow, AShortMessageWithoutAPictureIsNotSent) {
    OpenTailorForm();
    ASSERT_TRUE(app->WaitFor([] { return Form()->CanSend(); }, 5));
    // Five characters, one fewer than the shortest message sent elsewhere in these tests.
    Type("TailorMessageInput", "cape!");
    ASSERT_TRUE(Send());
    EXPECT_TRUE(PopupSays("Description and reference image must not both be empty!"));
    ASSERT_TRUE(app->Tap("Confirm"));
    // Gives a wrongly sent order time to reach the service before the list is checked for being
    // empty.
    app->Wait(0.2f);
    EXPECT_TRUE(tailor.OrdersOf(UserId()).empty());
}

// With no reply set, the fake's own order route answers and judges the balance itself.
struct RefusalCase {
    const char* name;
    int balance;
    std::optional<FakeReply> reply;
    const char* popup;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class TailorOrderRefusals : public TailorFormFlow, public ::testing::WithParamInterface<RefusalCase> {};

// A refusal for lack of coins says so; any other error reply is the error popup; a cut-off answer may have
// gone through and says so.
TEST_P(TailorOrderRefusals, AreToldAndChargeNothing) {
    const auto& c = GetParam();
    credit.SetBalance(UserId(), c.balance);
    // Replaces the order route only; the prices still come from the fake, so the form can open for
    // sending.
    if (c.reply) credit.On("POST", TailorAPIHandler::CREATE_ORDER_PATH, *c.reply);
    OpenTailorForm();
    ASSERT_TRUE(app->WaitFor([] { return Form()->CanSend(); }, 5));
    Type("TailorMessageInput", "A long red cape");
    ASSERT_TRUE(Send());
    ASSERT_TRUE(ConfirmAndWait());
    EXPECT_TRUE(PopupSays(c.popup)) << UIPopup::Instance->confirmText->text;
    EXPECT_TRUE(tailor.OrdersOf(UserId()).empty());
    // The balance is compared with the row's own starting value, so a refusal that still took
    // coins would fail here.
    EXPECT_EQ(credit.BalanceOf(UserId()), c.balance);
}

// With 50 coins against a price of 100 the fake refuses on its own. The dropped order isn't
// created either, but the form can't know that, so it must not call it a failure.
INSTANTIATE_TEST_SUITE_P(
    Orders, TailorOrderRefusals,
    ::testing::Values(RefusalCase{"NotEnoughCoins", 50, std::nullopt, "Not enough TockTock coin<sprite name=quill-coin>to order a custom costume!"},
                      RefusalCase{"ServiceError", 500, FakeReply::Json(503, R"({"message":"Try later"})"),
                                  "And error occured while sending the costume order!"},
                      // Cut off without an answer: nothing tells whether the service acted (this script did not).
                      RefusalCase{"Dropped", 500, FakeReply::Drop(), TailorFormHandler::UNCONFIRMED_LISTED_TEXT}));

TEST_F(TailorFormFlow, SendStaysClosedUntilThePricesAreKnownAndTheyAreAskedAgainOnTheNextOpening) {
    // Only the first price request is spoiled; the next one meets the fake's normal answer.
    credit.OnceOn("GET", TailorAPIHandler::CONFIG_PATH, FakeReply::NotJson());
    OpenTailorForm();
    ASSERT_TRUE(app->WaitFor([] { return TextOf("OrderCostText") == TailorFormHandler::PRICES_FAILED_TEXT; }, 5));
    EXPECT_FALSE(Form()->CanSend());
    EXPECT_FALSE(Form()->sendRequestButton->interactable);
    Type("TailorMessageInput", "A long red cape");
    // The tap finds the button, but no price question may open while the prices are unknown.
    ASSERT_TRUE(app->Tap("SendTailorOrder"));
    EXPECT_FALSE(UIPopup::Instance->IsShown());

    // Leaving the form and opening it again is what triggers the second request for the prices.
    ASSERT_TRUE(app->Tap("BackToTailorShop"));
    ASSERT_TRUE(app->WaitFor([] { return Shown("TailorShopFace"); }, 5));
    ASSERT_TRUE(app->Tap("OpenTailorForm"));
    ASSERT_TRUE(app->WaitFor([] { return Form()->CanSend(); }, 5));
    // Waited for separately, as the button may follow CanSend() a little later.
    EXPECT_TRUE(app->WaitFor([] { return Form()->sendRequestButton->interactable; }, 1));
    EXPECT_NE(TextOf("OrderCostText").find("Each order costs 100"), std::string::npos);
}

TEST_F(TailorFormFlow, AnOrderOnItsWayCannotBeSentTwice) {
    // The delayed answer keeps the order under way while a second attempt is made.
    credit.OnceOn("POST", TailorAPIHandler::CREATE_ORDER_PATH, FakeReply::Json(200, R"({"message":"ok"})").Delay(1500));
    OpenTailorForm();
    ASSERT_TRUE(app->WaitFor([] { return Form()->CanSend(); }, 5));
    Type("TailorMessageInput", "A long red cape");
    ASSERT_TRUE(Send());
    ASSERT_TRUE(app->Tap("Confirm"));
    app->Tick();
    EXPECT_FALSE(Form()->CanSend());
    // Called directly, past the button, so the method itself must turn down a second order.
    Form()->CheckValidRequestAndSend();
    EXPECT_FALSE(UIPopup::Instance->IsShown());
    ASSERT_TRUE(app->WaitFor([] { return Idle() && UIPopup::Instance->IsShown(); }, 20));
    int orders = 0;
    for (const auto& r : credit.Requests()) orders += r.path == TailorAPIHandler::CREATE_ORDER_PATH;
    EXPECT_EQ(orders, 1);
}

namespace {
// Counts the requests that arrived, whether or not an order came of them, so a silent second
// attempt shows up even when it charges nothing.
int OrderRequests(const fakes::FakeService& service) {
    int n = 0;
    for (const auto& r : service.Requests()) n += r.path == TailorAPIHandler::CREATE_ORDER_PATH;
    return n;
}
std::string OrderList() { return TailorTestBed::Tailor()->orderStatusText->text; }
}  // namespace

struct LostOrderCase {
    const char* name;
    FakeReply reply;
};
void PrintTo(const LostOrderCase& c, std::ostream* os) { *os << c.name; }

class TailorLostOrder : public TailorFormFlow, public ::testing::WithParamInterface<LostOrderCase> {
protected:
    // Past the shop's start-up check of the orders, so the test's script meets only its own requests.
    void SetUp() override {
        TailorFormFlow::SetUp();
        // A one-time reply goes to the first request on its route. Without this wait the start-up
        // check could use up the dropped order list that a test below scripts.
        app->WaitFor([] { return engine::Time::unscaledTime > TailorShopHandler::ORDER_STATUS_DELAY + 1; }, 10);
    }
    // Stops at the price question, so a test can script further replies before it confirms.
    void OrderACape() {
        OpenTailorForm();
        ASSERT_TRUE(app->WaitFor([] { return Form()->CanSend(); }, 5));
        Type("TailorMessageInput", "A long red cape");
        ASSERT_TRUE(Send());
    }
};

// The service creates and charges the order, then its answer goes missing at one moment or another: the
// player is shown their orders, the new one among them, before Send can be pressed again.
TEST_P(TailorLostOrder, ShowsThePlayersOrdersAndIsChargedOnce) {
    credit.OnceOn("POST", TailorAPIHandler::CREATE_ORDER_PATH, GetParam().reply);
    OrderACape();
    ASSERT_TRUE(ConfirmAndWait());
    EXPECT_TRUE(PopupSays(TailorFormHandler::UNCONFIRMED_LISTED_TEXT)) << UIPopup::Instance->confirmText->text;
    EXPECT_FALSE(PopupSays("And error occured"));
    // The player is taken from the form to the shop's face, where the order list is, without a tap
    // of their own.
    EXPECT_TRUE(Shown("TailorShopFace"));
    EXPECT_FALSE(Shown("TailorFormFace"));
    EXPECT_NE(OrderList().find("- Order order-1. Created at "), std::string::npos) << OrderList();
    EXPECT_EQ(tailor.OrdersOf(UserId()).size(), 1u);
    EXPECT_EQ(credit.BalanceOf(UserId()), fakes::FakeCreditService::NEW_USER_COINS - 100);
    EXPECT_TRUE(app->WaitFor([] { return TextOf("TailorCreditAmount") == "400"; }, 5));
    EXPECT_TRUE(PopupFits());
    // The form must learn of the order by reading the list, never by sending the order again.
    EXPECT_EQ(OrderRequests(credit), 1);
}

// In the three rows the fake creates and charges the order first. They differ in what arrives: a
// reply cut off midway, one that comes after the time-out, and a complete 200 with an empty body.
INSTANTIATE_TEST_SUITE_P(Moments, TailorLostOrder,
                         ::testing::Values(LostOrderCase{"DroppedMidReply", FakeReply::LostReply()},
                                           LostOrderCase{"AfterTheTimeOut", FakeReply::LateReply()},
                                           LostOrderCase{"EmptyBody", FakeReply::AfterActing(FakeReply::Text(200, ""))}),
                         [](const auto& p) { return std::string(p.param.name); });

// When the orders cannot be read either, Send stays closed until they have been: a second press would
// order and charge the costume twice.
TEST_F(TailorLostOrder, SendStaysClosedUntilTheOrdersCanBeShown) {
    credit.OnceOn("POST", TailorAPIHandler::CREATE_ORDER_PATH, FakeReply::LostReply());
    OrderACape();
    // Spoils just the next reading of the order list, so the one made when the shop opens again
    // succeeds and can unlock the form.
    credit.OnceOn("GET", TailorAPIHandler::USER_ORDERS_PATH, FakeReply::Drop());
    ASSERT_TRUE(ConfirmAndWait());
    EXPECT_TRUE(PopupSays(TailorFormHandler::UNCONFIRMED_UNREAD_TEXT)) << UIPopup::Instance->confirmText->text;
    EXPECT_TRUE(PopupFits());
    ASSERT_TRUE(app->Tap("Confirm"));
    // This state outlives the popup: closing the message must not open Send again.
    EXPECT_TRUE(Form()->AwaitingOrderList());
    EXPECT_FALSE(Form()->CanSend());
    app->Tick();
    EXPECT_FALSE(Form()->sendRequestButton->interactable);
    ASSERT_TRUE(app->Tap("SendTailorOrder"));
    EXPECT_FALSE(UIPopup::Instance->IsShown());

    // The shop lists the orders at its opening; the order that went through is there, and Send opens.
    ASSERT_TRUE(app->Tap("BackToTailorShop"));
    // Idle() makes the test wait for the list request as well as for the shop's face.
    ASSERT_TRUE(app->WaitFor([] { return Shown("TailorShopFace") && Idle(); }, 15));
    EXPECT_NE(OrderList().find("- Order order-1."), std::string::npos) << OrderList();
    ASSERT_TRUE(app->Tap("OpenTailorForm"));
    ASSERT_TRUE(app->WaitFor([] { return Form()->CanSend(); }, 5));
    // Still one request and one charge after the whole detour, with Send open again.
    EXPECT_EQ(OrderRequests(credit), 1);
    EXPECT_EQ(credit.BalanceOf(UserId()), fakes::FakeCreditService::NEW_USER_COINS - 100);
}

// A sent order is in "Your orders" as soon as the service confirms it.
TEST_F(TailorFormFlow, ASentOrderIsListedInYourOrdersAtOnce) {
    OpenTailorForm();
    ASSERT_TRUE(app->WaitFor([] { return Form()->CanSend(); }, 5));
    Type("TailorMessageInput", "capes!");
    ASSERT_TRUE(Send());
    ASSERT_TRUE(ConfirmAndWait());
    ASSERT_TRUE(PopupSays("Order sent successfully!"));
    EXPECT_NE(OrderList().find("- Order order-1. Created at "), std::string::npos) << OrderList();
    // After a clear success a new order may be sent at once, unlike after a lost answer, which
    // needs the order list first.
    EXPECT_TRUE(Form()->CanSend());
}

namespace {
// A PNG signature and IHDR chunk announcing a size, and nothing after it.
std::string PngHeader(uint32_t w, uint32_t h) {
    // The length is given because the text holds zero bytes, at which a plain C string would end:
    // 8 bytes of signature, 4 of chunk length (13) and 4 of chunk name.
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores numbers with the highest byte first, so 8000 (0x1F40) becomes 00 00 1F 40.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
    // Bit depth 8, colour type 6 (RGBA), then zeros for compression, filter and interlace. With
    // the two sizes this makes the 13 bytes announced above.
    return b + std::string("\x08\x06\0\0\0", 5);
}
// The first half of a real picture, as a copy cut short leaves it.
std::string HalfAPng() {
    // The size is well inside the limits, so the picture can be turned away only for its missing
    // data.
    engine::ReadableTexture picture(64, 64, engine::Color(0.2f, 0.6f, 0.9f, 1));
    for (int x = 0; x < 64; ++x) picture.SetPixel(x, x, {200, 40, 40, 255});
    const auto png = picture.EncodeToPNG();
    return std::string(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
}
}  // namespace

struct RefusedPictureCase {
    const char* name;
    std::string bytes;
    std::uintmax_t fileBytes;  // 0: as written; more: the file is stretched to this size
    const char* popup;
};
void PrintTo(const RefusedPictureCase& c, std::ostream* os) { *os << c.name; }

class TailorRefusedPicture : public TailorFormFlow, public ::testing::WithParamInterface<RefusedPictureCase> {};

// A picture turned away is named with the limit it broke, and the slot stays as it was.
TEST_P(TailorRefusedPicture, SaysWhyOnTheForm) {
    const auto& c = GetParam();
    OpenTailorForm();
    const std::string path = dir.File(std::string("refused-") + c.name + ".png");
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before it is resized or picked.
    std::ofstream(path, std::ios::binary) << c.bytes;
    if (c.fileBytes) std::filesystem::resize_file(path, c.fileBytes);  // sparse: no disk is used
    engine::GalleryPicker::ScriptNextPick(path);
    ASSERT_TRUE(app->Tap("UploadReferenceImage"));
    ASSERT_TRUE(app->WaitFor([] { return UIPopup::Instance->IsShown(); }, 5));
    // The whole text is compared, so the numbers in it must match the picture's own size and the
    // limit it broke.
    EXPECT_EQ(UIPopup::Instance->confirmText->text, c.popup);
    EXPECT_TRUE(PopupFits());
    EXPECT_FALSE(Form()->ValidImage());
    EXPECT_EQ(UploadCaption(), "Upload");
    EXPECT_TRUE(log.Contains("Couldn't load texture from " + path));
}

// Each of the first three rows breaks one limit only. 8000 x 8000 is 64 megapixels with both sides
// under 8192; 9000 x 10 is just 90,000 pixels but too wide; the 64 x 64 one is a single byte over
// the file limit.
INSTANTIATE_TEST_SUITE_P(
    Pictures, TailorRefusedPicture,
    ::testing::Values(
        RefusedPictureCase{"TooManyPixels", PngHeader(8000, 8000), 0, "This picture is 8000 x 8000 pixels, over the limit of 40 megapixels."},
        RefusedPictureCase{"TooWide", PngHeader(9000, 10), 0, "This picture is 9000 x 10 pixels, over the limit of 8192 pixels a side."},
        RefusedPictureCase{"FileTooLarge", PngHeader(64, 64), engine::PictureHeader::MAX_FILE_BYTES + 1, "This picture's file is over the limit of 20 MB."},
        RefusedPictureCase{"Truncated", HalfAPng(), 0, "This picture's file is damaged or incomplete."},
        RefusedPictureCase{"NotAPicture", "just some words in a file named like a picture", 0, "This file is not a PNG, JPEG, BMP or GIF picture."}),
    [](const auto& p) { return std::string(p.param.name); });

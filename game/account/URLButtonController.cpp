/*
 * Passes the button's address to WebPage::OpenHttps, which refuses other schemes.
 */
#include "game/account/URLButtonController.h"

#include "game/account/WebPage.h"

void URLButtonController::OpenURL(const std::string& url) { WebPage::OpenHttps(url); }

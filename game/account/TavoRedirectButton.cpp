/*
 * Joins the configured website with a store path and leaves the https check to WebPage::OpenHttps.
 */
#include "game/account/TavoRedirectButton.h"

#include "game/account/WebPage.h"

void TavoRedirectButton::RedirectToTavo() { WebPage::OpenHttps(WebPage::OnWebsite(WebPage::TAVO_STORE_PATH)); }
void TavoRedirectButton::RedirectToTwirler() { WebPage::OpenHttps(WebPage::OnWebsite(WebPage::TWIRLER_STORE_PATH)); }

/*
 * Builds page addresses from the website setting and passes https ones to the system browser. An
 * unset website travels as an empty string from OnWebsite to OpenHttps, which reports it.
 */
#include "game/account/WebPage.h"

#include "engine/core/Log.h"
#include "engine/core/ServiceSettings.h"
#include "engine/os/UrlOpener.h"

std::string WebPage::OnWebsite(const std::string& path) {
    std::string host = engine::ServiceSettings::Get(engine::ServiceSettings::WEBSITE_URL);
    if (host.empty()) return {};
    while (!host.empty() && host.back() == '/') host.pop_back();
    // The paths bring their own leading slash, hence the trimming above.
    return host + path;
}

bool WebPage::OpenHttps(const std::string& url) {
    if (url.empty()) {
        engine::Log::Warning("The website is not set; there is no page to open");
        return false;
    }
    if (url.rfind("https://", 0) != 0) {
        engine::Log::Warning("Not opening " + engine::UrlOpener::Origin(url) + ": only https pages are opened");
        return false;
    }
    return engine::UrlOpener::Open(url);
}

#pragma once
#include <string>

// The maker's web pages, opened in the system browser: only https addresses ever leave the app.
class WebPage {
public:
    static constexpr const char* PRIVACY_POLICY_PATH = "/zippy-twirler-privacy-policies/";
    static constexpr const char* TAVO_STORE_PATH = "/zippy-tavo-stores";
    static constexpr const char* TWIRLER_STORE_PATH = "/zippy-twirler-stores";

    // The website setting followed by `path`; empty when the website is not set.
    static std::string OnWebsite(const std::string& path);
    // False (and logged) for anything but an https address.
    static bool OpenHttps(const std::string& url);
};

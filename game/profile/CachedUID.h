#pragma once
#include <string>

// One earlier UID with the nickname its profile carried, as the UID cache keeps it.
struct CachedUID {
    std::string uid;
    std::string userNickname;

    // uid + " (" + userNickname + ")"
    std::string ToString() const;
    // The text before the first blank is the UID, the text between the first "(" and the first ")" the nickname.
    static CachedUID FromString(const std::string& cacheString);
};

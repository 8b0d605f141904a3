/*
 * Writes a UID and its nickname as one line of text and reads them back.
 */
#include "game/profile/CachedUID.h"

std::string CachedUID::ToString() const { return uid + " (" + userNickname + ")"; }

CachedUID CachedUID::FromString(const std::string& cacheString) {
    CachedUID entry;
    // Without a blank, find gives npos and substr takes the whole text as the UID.
    entry.uid = cacheString.substr(0, cacheString.find(' '));
    const std::size_t open = cacheString.find('(');
    const std::size_t close = cacheString.find(')');
    if (open != std::string::npos && close != std::string::npos && close > open)
        entry.userNickname = cacheString.substr(open + 1, close - open - 1);
    return entry;
}

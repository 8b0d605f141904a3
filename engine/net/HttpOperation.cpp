/*
 * Ends an HTTP exchange on cancel or destruction and frees the curl resources it holds.
 */
#include "engine/net/HttpOperation.h"

#include <curl/curl.h>

#include "engine/net/HttpClient.h"

namespace engine {

HttpOperation::~HttpOperation() { ReleaseTransfer(); }

void HttpOperation::Cancel() {
    cancelled = true;
    // Dropped before the client is told, so Detach finds no callback left to run.
    onDone = nullptr;
    if (client) client->Detach(*this);
}

void HttpOperation::ReleaseTransfer() {
    if (easy) curl_easy_cleanup(static_cast<CURL*>(easy));
    // Nulling both pointers makes a second release harmless.
    easy = nullptr;
    if (headerList) curl_slist_free_all(headerList);
    headerList = nullptr;
}

}  // namespace engine

/*
 * Runs HTTP exchanges without blocking, on one curl multi handle. Send checks a request and either
 * starts a transfer, held in the active list, or puts it in the refused list. While curl works
 * inside Pump, OnHeader and OnBody fill the operation's response. Pump then gathers refusals,
 * finished transfers and time-outs into one batch, and Complete runs their callbacks once the
 * lists are settled. Fetch wraps the same path for coroutines.
 */
#include "engine/net/HttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/net/HttpFramePump.h"

namespace engine {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::string Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return std::string(text);
}

// Names and values are trimmed and compared without letter case, so "authorization: bearer x"
// counts too.
bool CarriesBearer(const HttpRequest& request) {
    for (const auto& [name, value] : request.headers)
        if (EqualsIgnoringCase(Trim(name), "Authorization") && StartsWithIgnoringCase(Trim(value), "Bearer")) return true;
    return false;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Header injection and odd methods are refused outright rather than passed to the wire.
std::string MalformedPart(const HttpRequest& request) {
    if (request.method.empty() ||
        !std::all_of(request.method.begin(), request.method.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        return "the method is not a plain upper-case word";
    // A line break would end the header early and turn the rest into another one; a colon in the
    // name would move the split between name and value.
    for (const auto& [name, value] : request.headers) {
        if (name.empty() || HasLineBreak(name) || name.find(':') != std::string::npos || HasLineBreak(value))
            return "a header name or value is malformed";
    }
    return {};
}

// Scheme and host of an address, for checks and log lines that must not show the path or query.
struct Origin {
    std::string scheme;
    std::string host;
};

// Gives nothing for an address curl cannot parse. No scheme is guessed, so "example.com/x" gives
// nothing either, and MayCarryBearer answers false for it.
std::optional<Origin> ParseOrigin(std::string_view url) {
    CURLU* parsed = curl_url();
    if (!parsed) return std::nullopt;
    std::optional<Origin> origin;
    if (curl_url_set(parsed, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            origin = Origin{scheme, host};
            for (auto& c : origin->scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // Both strings belong to the caller; one left null by a failed read is fine to free.
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    return origin;
}

bool IsLoopbackHost(std::string host) {
    // An IPv6 host comes from curl in brackets, as "[::1]", while inet_pton wants the bare
    // address.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
    // Names are not resolved: "localhost" is no numeric address and ends here as false.
    return false;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

HttpClient::HttpClient() : clock(SteadySeconds) {
    GlobalInit();
    multi = curl_multi_init();
}

// Pending callbacks are not run. The easy handles leave the multi handle before it is cleaned up,
// and each operation's client pointer is cleared because callers may still hold the operation.
HttpClient::~HttpClient() {
    HttpFramePump::Discharge(*this);
    for (auto& op : active) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi), static_cast<CURL*>(op->easy));
        op->ReleaseTransfer();
        op->client = nullptr;
    }
    for (auto& op : refused) op->client = nullptr;
    curl_multi_cleanup(static_cast<CURLM*>(multi));
}

HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

// An empty clock restores the steady one, so Now() has something to call.
void HttpClient::SetClock(Clock newClock) { clock = newClock ? std::move(newClock) : Clock(SteadySeconds); }

bool HttpClient::MayCarryBearer(std::string_view url) {
    const auto origin = ParseOrigin(url);
    if (!origin) return false;
    if (origin->scheme == "https") return true;
    return origin->scheme == "http" && IsLoopbackHost(origin->host);
}

std::shared_ptr<HttpOperation> HttpClient::Send(HttpRequest request, Callback onDone) {
    HttpFramePump::Enlist(*this);
    auto op = std::make_shared<HttpOperation>();
    op->client = this;
    op->onDone = std::move(onDone);
    op->maxReplyBytes = maxReplyBytes;
    // The deadline is a point on the client's clock: sent at 100 with a timeout of 5, the request
    // expires in the first Pump at 105 or later.
    if (request.timeoutSeconds > 0) op->deadline = Now() + request.timeoutSeconds;

    // A refusal takes the same way out as a reply: the operation waits in the refused list and the
    // next Pump delivers it, so the callback never runs inside Send.
    const auto refuse = [&](const std::string& why) {
        Log::Error("HTTP request refused: " + Log::Escape(why));
        op->response.result = HttpResult::ConnectionError;
        op->response.error = "Request refused: " + why;
        refused.push_back(op);
        return op;
    };
    if (const auto malformed = MalformedPart(request); !malformed.empty()) return refuse(malformed);
    if (CarriesBearer(request) && !MayCarryBearer(request.url)) {
        const auto origin = ParseOrigin(request.url);
        const std::string where = origin ? origin->scheme + "://" + origin->host : std::string("an unreadable address");
        return refuse("a bearer token goes only to https or a loopback address, not to " + where);
    }

    CURL* easy = curl_easy_init();
    if (!easy) return refuse("the transfer could not be created");
    op->easy = easy;
    // Curl does not copy the data given as POSTFIELDS, so the body lives in the operation for as
    // long as the transfer. The header list and error buffer are kept there for the same reason.
    op->requestBody = std::move(request.body);
    for (const auto& [name, value] : request.headers)
        op->headerList = curl_slist_append(op->headerList, (name + ": " + value).c_str());
    // Bodies over 1 KiB would otherwise wait for a 100-continue that many services never send.
    op->headerList = curl_slist_append(op->headerList, "Expect:");

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is handed back as the reply: a 302 ends as Success with its Location header.
    // Following it here would go to an address the bearer rule has not checked.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, op->headerList);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, op->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(op->maxReplyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::OnBody);
    // Curl gets a raw pointer; the shared pointer in the active list keeps the operation alive
    // while callbacks can arrive.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, op.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpClient::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, op.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, op.get());
    if (request.method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        // NOBODY also tells curl not to wait for a body, which changing only the method word would
        // not. Neither GET nor HEAD sends request.body.
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        if (request.method == "POST") curl_easy_setopt(easy, CURLOPT_POST, 1L);
        else curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        // Setting POSTFIELDS makes curl send a body, and CUSTOMREQUEST replaces just the method
        // word, as for PUT. The explicit size lets a body contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, op->requestBody.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(op->requestBody.size()));
    }

    if (curl_multi_add_handle(static_cast<CURLM*>(multi), easy) != CURLM_OK) {
        // Released before the refusal is queued, because operations in the refused list own no
        // transfer.
        op->ReleaseTransfer();
        return refuse("the transfer could not be started");
    }
    active.push_back(op);
    return op;
}

std::size_t HttpClient::OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& op = *static_cast<HttpOperation*>(user);
    const std::size_t bytes = size * count;
    // A body of exactly the limit passes. With a limit of 10 and 8 bytes held, a block of 2 is
    // appended and a block of 3 aborts. The flag lets Finish tell this abort from other write
    // errors.
    if (op.response.body.size() + bytes > op.maxReplyBytes) {
        op.tooLarge = true;
        return 0;  // makes curl abort the transfer
    }
    op.response.body.append(data, bytes);
    return bytes;
}

std::size_t HttpClient::OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& op = *static_cast<HttpOperation*>(user);
    const std::size_t bytes = size * count;
    const std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
        // A new status line (after an interim 1xx reply) starts a fresh header block.
        op.statusLine = Trim(line);
        op.response.headers.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        op.response.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return bytes;
}

// Takes an operation out of the client without running its callback.
void HttpClient::Detach(HttpOperation& operation) {
    const auto matches = [&](const std::shared_ptr<HttpOperation>& p) { return p.get() == &operation; };
    // Only active operations have a handle inside the multi handle; for a refused one there is
    // nothing to remove.
    if (std::any_of(active.begin(), active.end(), matches)) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi), static_cast<CURL*>(operation.easy));
        operation.ReleaseTransfer();
    }
    operation.client = nullptr;
    // The vectors hold the owning pointers; erase last so `operation` stays alive until here.
    std::shared_ptr<HttpOperation> keep;
    for (auto* list : {&active, &refused}) {
        const auto it = std::find_if(list->begin(), list->end(), matches);
        if (it != list->end()) {
            keep = *it;
            list->erase(it);
        }
    }
}

void HttpClient::Finish(HttpOperation& op, int curlCode) {
    auto& response = op.response;
    // The status must be read before ReleaseTransfer gives up the handle below.
    curl_easy_getinfo(static_cast<CURL*>(op.easy), CURLINFO_RESPONSE_CODE, &response.status);
    const auto code = static_cast<CURLcode>(curlCode);
    if (code == CURLE_OK) {
        // Curl reports a 404 as a completed transfer, so error statuses are sorted out here.
        if (response.status >= 400) {
            response.result = HttpResult::ProtocolError;
            response.error = op.statusLine.empty() ? "HTTP error " + std::to_string(response.status) : op.statusLine;
        } else {
            response.result = HttpResult::Success;
        }
    } else if (op.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.result = HttpResult::ConnectionError;
        response.error = "Reply is larger than the limit of " + std::to_string(op.maxReplyBytes) + " bytes";
    } else {
        response.result = HttpResult::ConnectionError;
        // Curl does not fill the buffer for every failure, so the general text for the code stands
        // in when it is empty.
        response.error = op.errorBuffer[0] ? std::string(op.errorBuffer) : std::string(curl_easy_strerror(code));
    }
    curl_multi_remove_handle(static_cast<CURLM*>(multi), static_cast<CURL*>(op.easy));
    op.ReleaseTransfer();
}

void HttpClient::Pump() {
    std::vector<std::shared_ptr<HttpOperation>> finished;
    // Taking the whole list now means a request refused during this round's callbacks waits for
    // the next Pump.
    finished.swap(refused);

    if (!active.empty()) {
        int running = 0;
        curl_multi_perform(static_cast<CURLM*>(multi), &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            const auto it = std::find_if(active.begin(), active.end(),
                                         [&](const auto& op) { return op->easy == message->easy_handle; });
            if (it == active.end()) continue;
            // This copy keeps the operation alive once its entry is erased.
            auto op = *it;
            active.erase(it);
            Finish(*op, message->data.result);
            finished.push_back(std::move(op));
        }
    }

    const double now = Now();
    // Runs after finished transfers have left the list, so a reply that completed in this Pump
    // wins over a deadline that has also passed.
    for (auto it = active.begin(); it != active.end();) {
        auto& op = **it;
        if (op.deadline > 0 && now >= op.deadline) {
            curl_multi_remove_handle(static_cast<CURLM*>(multi), static_cast<CURL*>(op.easy));
            curl_easy_getinfo(static_cast<CURL*>(op.easy), CURLINFO_RESPONSE_CODE, &op.response.status);
            op.ReleaseTransfer();
            op.response.result = HttpResult::TimedOut;
            op.response.error = "Request timed out";
            finished.push_back(*it);
            it = active.erase(it);
        } else {
            ++it;
        }
    }
    // Delivery comes last because a callback may call Send or cancel an operation, which changes
    // the lists walked above.
    Complete(finished);
}

void HttpClient::Complete(std::vector<std::shared_ptr<HttpOperation>>& finished) {
    // The whole batch is marked done before the first callback, so a callback looking at another
    // operation of the batch sees its final state.
    for (auto& op : finished) {
        op->client = nullptr;
        op->done = true;
    }
    // Callbacks may send, cancel or drop other operations; each one is held by `finished` until the end.
    for (auto& op : finished) {
        // An earlier callback in this batch may have cancelled this one.
        if (op->cancelled) continue;
        // Moved out so that whatever the callback captured is let go after the call, even if the
        // caller keeps the operation. A moved-from function has no defined content, hence the
        // explicit null.
        auto callback = std::move(op->onDone);
        op->onDone = nullptr;
        if (callback) callback(op->response);
    }
}

namespace {
// Lives in the awaiting coroutine's frame: when the routine is ended mid-wait, the exchange goes with it.
struct CancelOnExit {
    std::shared_ptr<HttpOperation> op;
    ~CancelOnExit() {
        // After a normal reply the operation is done and nothing is cancelled.
        if (op && !op->Done()) op->Cancel();
    }
};
}  // namespace

Task<HttpResponse> HttpClient::Fetch(HttpRequest request) {
    Future<HttpResponse> reply;
    HttpOperation::Callback deliver = [reply](const HttpResponse& response) mutable { reply.Set(response); };
    // The guard exists before the wait begins, so destroying the suspended coroutine runs its
    // destructor.
    CancelOnExit guard{Send(std::move(request), std::move(deliver))};
    HttpResponse response = co_await reply;
    co_return response;
}

void HttpClient::WaitForActivity(int maxMilliseconds) {
    // Refused operations do not count here: they have no socket to wait for and the next Pump
    // delivers them. This call only waits; moving the transfers along is still left to Pump.
    if (active.empty() || maxMilliseconds <= 0) return;
    curl_multi_poll(static_cast<CURLM*>(multi), nullptr, 0, maxMilliseconds, nullptr);
}

}  // namespace engine

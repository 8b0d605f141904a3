/*
 * Runs an httplib server on its own thread and answers each request from a script that the test
 * thread fills in. A request is copied into the record first, then matched by method and path to a
 * queued reply, a standing reply, a handler or the fallback, and finally sent, delayed, cut off or
 * held as the reply's kind asks. One mutex guards the script, the record and the flags, since
 * server threads and the test use them at once. Waiting replies sleep on one condition variable,
 * which Stop and Release wake.
 */
#include "tests/fakes/FakeService.h"

#include <httplib.h>

#include <chrono>
#include <optional>
#include <set>

namespace fakes {
namespace {
// httplib files the peer's address among the headers; they were never on the wire.
const std::set<std::string> PSEUDO_HEADERS = {"REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"};
// Size of one piece of a chunked answer: a body of 600 bytes goes out as 256, 256 and 88.
constexpr std::size_t CHUNK_BYTES = 256;
}  // namespace

FakeService::FakeService() : server(std::make_unique<httplib::Server>()) {
    fallback = FakeReply::Json(404, R"({"error":"no scripted reply for this route"})");
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        Handle(request, response);
    };
    // The pattern matches every path, so httplib does no routing of its own and unknown routes
    // still get recorded before the fallback answers.
    const std::string any = ".*";
    server->Get(any, handler).Post(any, handler).Put(any, handler).Patch(any, handler).Delete(any, handler).Options(
        any, handler);
    // In seconds. An idle kept-alive connection occupies a server thread, so a short limit frees
    // it soon.
    server->set_keep_alive_timeout(1);
}

FakeService::~FakeService() { Stop(); }

bool FakeService::Start() {
    // The port doubles as the started mark. After a failed bind it is not positive, so a later
    // call tries again.
    if (port > 0) return true;
    port = server->bind_to_any_port("127.0.0.1");
    if (port <= 0) return false;
    // The socket already listens, so connections made before the accept loop runs simply queue.
    thread = std::thread([this] { server->listen_after_bind(); });
    // stop() is ignored until the accept loop runs, so Stop would wait forever on a fake that never got going.
    for (int i = 0; i < 5000 && !server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return server->is_running();
}

void FakeService::Stop() {
    {
        // The flag changes under the lock so that a waiter between its check and its sleep cannot
        // miss the wake-up. It is never cleared: holds that begin later return at once.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    stopped.notify_all();
    // Held replies are woken before this point because the join waits for the server's workers,
    // and a held one could keep it for up to a minute. A fake that never started, or was already
    // stopped, has no thread to join.
    if (thread.joinable()) {
        server->stop();
        thread.join();
    }
}

std::string FakeService::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }

void FakeService::On(const std::string& method, const std::string& path, FakeReply reply) {
    std::lock_guard lock(mutex);
    routes[{method, path}] = std::move(reply);
}

void FakeService::OnceOn(const std::string& method, const std::string& path, FakeReply reply) {
    std::lock_guard lock(mutex);
    queued[{method, path}].push_back(std::move(reply));
}

void FakeService::SetFallback(FakeReply reply) {
    std::lock_guard lock(mutex);
    fallback = std::move(reply);
}

// Returns a copy, so a test can walk the list while server threads go on adding to it.
std::vector<RecordedRequest> FakeService::Requests() const {
    std::lock_guard lock(mutex);
    return requests;
}

std::size_t FakeService::RequestCount() const {
    std::lock_guard lock(mutex);
    return requests.size();
}

void FakeService::Serve(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(mutex);
    handlers[{method, path}] = std::move(handler);
}

FakeReply FakeService::ReplyFor(const RecordedRequest& request) {
    Handler handler;
    std::optional<FakeReply> scripted;
    {
        std::lock_guard lock(mutex);
        const std::pair<std::string, std::string> key{request.method, request.path};
        // Taking a queued reply uses it up, and an empty queue falls through to the standing one.
        // With one OnceOn and one On for a route, the first request gets the queued reply and
        // later ones the standing reply.
        if (auto it = queued.find(key); it != queued.end() && !it->second.empty()) {
            scripted = std::move(it->second.front());
            it->second.pop_front();
        } else if (auto route = routes.find(key); route != routes.end()) {
            scripted = route->second;
        }
        // Copied so that it can be called after the lock is released, even if Serve replaces it
        // meanwhile.
        if (auto it = handlers.find(key); it != handlers.end()) handler = it->second;
        if (!scripted && !handler) return fallback;
    }
    // Outside the lock: a handler may read the fake's own state.
    if (!scripted) return handler(request);
    // With actFirst the handler runs for its effect on the fake's state only: its own reply is
    // dropped and the scripted one is sent.
    if (scripted->actFirst && handler) handler(request);
    return *scripted;
}

void FakeService::Release() {
    {
        std::lock_guard lock(mutex);
        released = true;
    }
    stopped.notify_all();
}

void FakeService::HoldUntilStopped() {
    std::unique_lock lock(mutex);
    stopped.wait_for(lock, std::chrono::minutes(1), [this] { return stopping; });
}

void FakeService::Handle(const httplib::Request& request, httplib::Response& response) {
    RecordedRequest record;
    record.method = request.method;
    record.path = request.path;
    record.target = request.target;
    record.body = request.body;
    for (const auto& [name, value] : request.headers)
        if (!PSEUDO_HEADERS.count(name)) record.headers.emplace_back(name, value);
    {
        // Recorded before the reply is chosen, so a request that is delayed, held or dropped
        // already counts, and a handler that reads Requests finds its own request there.
        std::lock_guard lock(mutex);
        requests.push_back(record);
    }

    FakeReply reply = ReplyFor(record);
    if (reply.delayMilliseconds > 0) {
        std::unique_lock lock(mutex);
        // Waits on the condition variable instead of sleeping, so Stop cuts the delay short.
        // Release wakes it too, but the predicate sends it back to wait out the rest.
        stopped.wait_for(lock, std::chrono::milliseconds(reply.delayMilliseconds), [this] { return stopping; });
    }
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) response.set_header(name, value);

    switch (reply.kind) {
        case FakeReply::Kind::Answer:
            if (!reply.chunked) {
                response.set_content(reply.body, reply.contentType);
            } else {
                // httplib calls the provider after Handle has returned and `reply` is gone, so the
                // body is shared with the lambda. The other kinds do the same.
                auto body = std::make_shared<std::string>(reply.body);
                response.set_chunked_content_provider(reply.contentType, [body](size_t offset, httplib::DataSink& sink) {
                    if (offset >= body->size()) {
                        sink.done();
                        return true;
                    }
                    const size_t n = std::min(CHUNK_BYTES, body->size() - offset);
                    sink.write(body->data() + offset, n);
                    return true;
                });
            }
            break;
        case FakeReply::Kind::Drop: {
            // Promise twice the body, send half of it, then give up on the connection.
            auto body = std::make_shared<std::string>(reply.body);
            response.set_content_provider(body->size() * 2, reply.contentType,
                                          [body](size_t offset, size_t, httplib::DataSink& sink) {
                                              if (offset == 0) sink.write(body->data(), body->size() / 2);
                                              return false;
                                          });
            break;
        }
        case FakeReply::Kind::NoAnswer:
            // Blocks before the response is handed back to httplib, so the client gets not even a
            // status line meanwhile. The provider set afterwards promises one byte and fails, so
            // no complete answer follows.
            HoldUntilStopped();
            response.set_content_provider(1, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
            break;
        case FakeReply::Kind::Stall: {
            auto body = std::make_shared<std::string>(reply.body);
            // Shared because it must last from one provider call to the next: the first call sends
            // the body, the second holds and then fails, leaving the chunked answer without its
            // end.
            auto sent = std::make_shared<bool>(false);
            response.set_chunked_content_provider(reply.contentType, [this, body, sent](size_t, httplib::DataSink& sink) {
                if (!*sent) {
                    *sent = true;
                    if (!body->empty()) sink.write(body->data(), body->size());
                    return true;
                }
                HoldUntilStopped();
                return false;
            });
            break;
        }
        case FakeReply::Kind::Gated: {
            auto parts = std::make_shared<std::pair<std::string, std::string>>(reply.body, reply.rest);
            // Counts provider calls: 0 sends the body, 1 waits for Release, Stop or a minute and
            // then sends the rest, 2 ends the answer. An empty part is skipped but still takes its
            // step.
            auto step = std::make_shared<int>(0);
            response.set_chunked_content_provider(reply.contentType, [this, parts, step](size_t, httplib::DataSink& sink) {
                if (*step == 0 && !parts->first.empty()) sink.write(parts->first.data(), parts->first.size());
                if (*step == 1) {
                    std::unique_lock lock(mutex);
                    stopped.wait_for(lock, std::chrono::minutes(1), [this] { return released || stopping; });
                }
                if (*step == 1 && !parts->second.empty()) sink.write(parts->second.data(), parts->second.size());
                if (*step == 2) sink.done();
                ++*step;
                return true;
            });
            break;
        }
    }
}

}  // namespace fakes

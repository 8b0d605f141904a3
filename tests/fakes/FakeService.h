#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/fakes/FakeReply.h"
#include "tests/fakes/RecordedRequest.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace fakes {

// A scripted HTTP service on 127.0.0.1 and a free port, for one test. It records every request and answers
// each route from its script; a fake of a real service derives from it and adds its routes by name.
class FakeService {
public:
    FakeService();
    virtual ~FakeService();
    FakeService(const FakeService&) = delete;
    FakeService& operator=(const FakeService&) = delete;

    // Binds a free loopback port and starts serving; false when no port could be bound.
    bool Start();
    // Releases held requests and stops; also done by the destructor.
    void Stop();

    int Port() const { return port; }
    // "http://127.0.0.1:<port>"
    std::string BaseUrl() const;

    // Every request for this method and path (query ignored) gets this reply, until scripted again.
    void On(const std::string& method, const std::string& path, FakeReply reply);
    // The next request for this method and path gets this reply; queued replies go first, in order.
    void OnceOn(const std::string& method, const std::string& path, FakeReply reply);
    // A route answered by code, for fakes that keep state; scripted replies (On, OnceOn) still go first.
    using Handler = std::function<FakeReply(const RecordedRequest&)>;
    void Serve(const std::string& method, const std::string& path, Handler handler);
    // The reply for routes without a script; a 404 JSON error unless set.
    void SetFallback(FakeReply reply);

    // Lets every gated reply held now, and any later one, send the rest of its body.
    void Release();

    std::vector<RecordedRequest> Requests() const;
    std::size_t RequestCount() const;

private:
    void Handle(const httplib::Request& request, httplib::Response& response);
    FakeReply ReplyFor(const RecordedRequest& request);
    // Blocks the calling server thread until Stop, or for a minute at most.
    void HoldUntilStopped();

    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = -1;

    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    bool released = false;
    std::vector<RecordedRequest> requests;
    std::map<std::pair<std::string, std::string>, FakeReply> routes;
    std::map<std::pair<std::string, std::string>, std::deque<FakeReply>> queued;
    std::map<std::pair<std::string, std::string>, Handler> handlers;
    FakeReply fallback;
};

}  // namespace fakes

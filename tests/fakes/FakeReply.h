#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace fakes {

// One scripted answer of a fake service: a body with a status, or a way of misbehaving.
struct FakeReply {
    enum class Kind {
        Answer,    // status, headers and body
        Drop,      // headers, half the promised body, then the connection is closed
        NoAnswer,  // the request is held until the fake stops
        Stall,     // the body so far is sent, then nothing more until the fake stops
        Gated,     // the body is sent, then `rest` once the fake is told to release it, then the end
    };

    Kind kind = Kind::Answer;
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string rest;
    int delayMilliseconds = 0;
    bool chunked = false;
    // The route's own handler acts on the request first (charges, creates, grants); what it answers is
    // then thrown away and this reply goes out instead. A real service that acted and lost its reply.
    bool actFirst = false;

    static FakeReply Json(int status, std::string body);
    static FakeReply JsonValue(int status, const nlohmann::json& body);
    static FakeReply Text(int status, std::string body, std::string contentType = "text/plain");
    static FakeReply NotJson();
    // A JSON-looking body of exactly `bytes` bytes.
    static FakeReply Oversized(std::size_t bytes);
    static FakeReply Drop();
    static FakeReply NoAnswer();
    static FakeReply Stall(std::string bodySoFar);
    // A reply the test finishes: `first` at once, `rest` after FakeService::Release (or at Stop).
    static FakeReply Gated(std::string first, std::string rest, std::string contentType);
    // The service acts, then drops the connection part way through its reply.
    static FakeReply LostReply();
    // The service acts, then answers nothing until the fake stops: the caller's time-out passes first.
    static FakeReply LateReply();
    // The service acts, then sends `reply` (an empty `{}`, say) instead of its own answer.
    static FakeReply AfterActing(FakeReply reply);

    // Waits this long (on the fake's own thread) before answering.
    FakeReply& Delay(int milliseconds);
    FakeReply& WithHeader(std::string name, std::string value);
    // Sends the body in chunks without a Content-Length.
    FakeReply& Chunked();
};

}  // namespace fakes

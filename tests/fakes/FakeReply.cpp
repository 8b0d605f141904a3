/*
 * Builds the scripted replies by filling in a FakeReply; nothing is sent here. Most factories
 * start from Json and then change the kind, the content type or `actFirst`, while Delay,
 * WithHeader and Chunked adjust an existing reply and return it for chaining.
 */
#include "tests/fakes/FakeReply.h"

namespace fakes {

FakeReply FakeReply::Json(int status, std::string body) {
    FakeReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

FakeReply FakeReply::JsonValue(int status, const nlohmann::json& body) { return Json(status, body.dump()); }

FakeReply FakeReply::Text(int status, std::string body, std::string contentType) {
    FakeReply reply = Json(status, std::move(body));
    reply.contentType = std::move(contentType);
    return reply;
}

FakeReply FakeReply::NotJson() { return Text(200, "<html><body>Service unavailable</body></html>", "text/html"); }

// The quotes and brackets take 4 bytes, so 10 gives six 'x' characters between them. Below 4 the
// final substr cuts the empty frame down: 3 gives `[""`.
FakeReply FakeReply::Oversized(std::size_t bytes) {
    std::string body = "[\"";
    body.append(bytes > 4 ? bytes - 4 : 0, 'x');
    body += "\"]";
    return Json(200, body.substr(0, bytes));
}

FakeReply FakeReply::Drop() {
    // The JSON is cut off inside a string, so what arrives cannot parse as a whole document.
    FakeReply reply = Json(200, R"({"playerInfo": {"nickname": "cut off)");
    reply.kind = Kind::Drop;
    return reply;
}

FakeReply FakeReply::NoAnswer() {
    FakeReply reply;
    reply.kind = Kind::NoAnswer;
    return reply;
}

FakeReply FakeReply::Stall(std::string bodySoFar) {
    FakeReply reply = Json(200, std::move(bodySoFar));
    reply.kind = Kind::Stall;
    return reply;
}

FakeReply FakeReply::Gated(std::string first, std::string rest, std::string contentType) {
    FakeReply reply = Text(200, std::move(first), std::move(contentType));
    reply.rest = std::move(rest);
    reply.kind = Kind::Gated;
    return reply;
}

// Takes a copy, so the reply passed in can be any kind, as LostReply and LateReply show.
FakeReply FakeReply::AfterActing(FakeReply reply) {
    reply.actFirst = true;
    return reply;
}

FakeReply FakeReply::LostReply() {
    FakeReply reply = Json(200, R"({"code":200,"message":"Purchased 1 it)");
    reply.kind = Kind::Drop;
    return AfterActing(std::move(reply));
}

FakeReply FakeReply::LateReply() { return AfterActing(NoAnswer()); }

FakeReply& FakeReply::Delay(int milliseconds) {
    delayMilliseconds = milliseconds;
    return *this;
}

FakeReply& FakeReply::WithHeader(std::string name, std::string value) {
    // Appends without looking for the name, so setting a header twice keeps both entries.
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

FakeReply& FakeReply::Chunked() {
    chunked = true;
    return *this;
}

}  // namespace fakes

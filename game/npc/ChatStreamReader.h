#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace OpenAI {

// Cuts a streamed reply into whole lines as its bytes arrive. A line (or a UTF-8 character) split across two
// arrivals is held back until its end comes, so nothing is parsed half.
class ChatStreamReader {
public:
    // Every line completed by `bytes`, without its line end; empty lines are dropped.
    std::vector<std::string> Feed(std::string_view bytes);
    // What is left once the transfer has ended (a last line without a line feed).
    std::vector<std::string> Finish();

    // The payload of one line: "data:" and the space after it removed; empty for an event-stream comment.
    static std::string Payload(const std::string& line);

private:
    std::string pending;
};

}  // namespace OpenAI

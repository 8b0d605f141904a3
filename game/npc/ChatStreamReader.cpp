/*
 * Collects incoming bytes in pending and cuts them into lines at line feeds. Feed returns the
 * lines finished so far, Finish hands over the unterminated rest after the last Feed, and Payload
 * then strips the event-stream prefix from a single line.
 */
#include "game/npc/ChatStreamReader.h"

namespace OpenAI {
namespace {
void Push(std::vector<std::string>& lines, std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
}
}  // namespace

std::vector<std::string> ChatStreamReader::Feed(std::string_view bytes) {
    std::vector<std::string> lines;
    pending.append(bytes);
    std::size_t start = 0;
    for (std::size_t nl; (nl = pending.find('\n', start)) != std::string::npos; start = nl + 1)
        Push(lines, pending.substr(start, nl - start));
    // Fed "data: a\nda", the loop leaves start at 8, so "da" stays behind for the next call to
    // complete.
    pending.erase(0, start);
    return lines;
}

std::vector<std::string> ChatStreamReader::Finish() {
    std::vector<std::string> lines;
    Push(lines, std::move(pending));
    pending.clear();
    return lines;
}

std::string ChatStreamReader::Payload(const std::string& line) {
    // The line must not be empty, as front() is undefined then; Push keeps empty lines out of what
    // Feed and Finish return.
    if (line.front() == ':') return {};
    if (line.rfind("data:", 0) == 0) {
        const std::size_t from = line.size() > 5 && line[5] == ' ' ? 6 : 5;
        return line.substr(from);
    }
    return line;
}

}  // namespace OpenAI

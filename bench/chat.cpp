// Reading a long streamed chat answer: cutting it into lines as it arrives and parsing each chunk.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/npc/ChatStreamReader.h"
#include "game/npc/CreateChatCompletionResponse.h"

namespace {

// About a megabyte of "data:" chunks, each carrying a few words, ended by [DONE].
struct LongStream {
    std::string body;
    std::string text;
    int chunks = 0;
    LongStream() {
        while (body.size() < 1024 * 1024) {
            const std::string part = "word " + std::to_string(chunks) + " é ";
            const nlohmann::json chunk = {{"id", "chatcmpl-1"},
                                          {"object", "chat.completion.chunk"},
                                          {"choices", {{{"index", 0}, {"delta", {{"content", part}}}, {"finish_reason", nullptr}}}}};
            body += "data: " + chunk.dump() + "\n\n";
            text += part;
            ++chunks;
        }
        body += "data: [DONE]\n\n";
    }
};

void BM_ReadStreamedAnswer(benchmark::State& state) {
    static const LongStream stream;
    constexpr std::size_t ARRIVAL = 1500;  // about one network packet a read
    for (auto _ : state) {
        OpenAI::ChatStreamReader reader;
        std::string text;
        int responses = 0;
        bool done = false;
        for (std::size_t at = 0; at < stream.body.size(); at += ARRIVAL) {
            for (const auto& line : reader.Feed(std::string_view(stream.body).substr(at, ARRIVAL))) {
                const std::string payload = OpenAI::ChatStreamReader::Payload(line);
                if (payload.empty()) continue;
                if (payload.find("[DONE]") != std::string::npos) {
                    done = true;
                    break;
                }
                text += OpenAI::CreateChatCompletionResponse::FromJson(nlohmann::json::parse(payload)).FirstContent();
                ++responses;
            }
        }
        // A fast reader that loses or garbles text must not bench well.
        if (!done || responses != stream.chunks || text != stream.text) state.SkipWithError("the stream was not read whole");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.body.size()));
}

}  // namespace

BENCHMARK(BM_ReadStreamedAnswer)->Unit(benchmark::kMillisecond);

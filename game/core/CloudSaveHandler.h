#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/net/HttpClient.h"
#include "game/core/GameData.h"

namespace supabase::QuillFramework::Scripts::SaveLoadSystem {

// The cloud copy of the save record on the maker's storage service: one call stores it, one reads it back.
class CloudSaveHandler {
public:
    static constexpr const char* SAVE_PATH = "/save";
    static constexpr const char* LOAD_PATH = "/load";
    static constexpr float TIMEOUT_SECONDS = 10;
    // A record with a full history is well under this.
    static constexpr std::size_t MAX_REPLY_BYTES = 1024 * 1024;

    struct SaveResult {
        bool ok = false;
        std::string error;
    };
    struct LoadResult {
        // Empty with no error: the service holds no copy.
        std::optional<GameData> data;
        // Why the read failed; empty on success.
        std::string error;
        bool ok() const { return error.empty(); }
    };

    // `host` is the storage service's address; empty means offline.
    explicit CloudSaveHandler(std::string host, engine::HttpClient* http = nullptr);

    // The storage service's base address: the host followed by "/v1/storage".
    std::string BASE_PATH;

    // Fails unless the service answers with a 2xx status.
    engine::Task<SaveResult> Save(GameData gameData, std::string accessToken);
    engine::Task<LoadResult> Load(std::string accessToken);

    std::string CreatePayloadForSaving(const GameData& gameData) const;
    std::string CreatePayloadForLoading() const;
    // Reads the load reply: a JSON array with at most one entry whose "data" is a sound record.
    static LoadResult ReadLoadReply(std::string_view body);

private:
    engine::HttpRequest Request(const char* path, const std::string& accessToken, std::string body) const;
    engine::HttpClient* http;
};

}  // namespace supabase::QuillFramework::Scripts::SaveLoadSystem

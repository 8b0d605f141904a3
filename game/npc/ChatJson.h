#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace OpenAI {

// Lenient readers for replies: a missing or null member reads empty, a number read as text becomes its digits.
class ChatJson {
public:
    static const nlohmann::json* Member(const nlohmann::json& j, std::string_view key);
    static std::string Text(const nlohmann::json& j, std::string_view key);
};

}  // namespace OpenAI

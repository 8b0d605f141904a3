#pragma once
#include <functional>
#include <string>

#include "game/npc/ChatFunction.h"

namespace OpenAI {

// Calls a tool's method with the arguments of a model's tool call, converted to the parameters' types.
class FunctionInvoker {
public:
    using OnError = std::function<void(const std::string& message)>;

    // The method's result as JSON text ({"IsSuccess":true} when it gives none). On a failure: with onError,
    // the message goes there and the answer is {"IsSuccess":true}; without, the answer is {"Error": message}.
    static std::string InvokeAsync(const ChatFunction& tool, const std::string& arguments, const OnError& onError = nullptr);
};

}  // namespace OpenAI

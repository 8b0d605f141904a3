#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace OpenAI {

// The type of a tool parameter, as the invoker converts it and as its schema describes it to the model.
struct ParameterType {
    enum class Kind {
        Boolean, Int8, UInt8, Int16, UInt16, Int32, Int64, UInt32, UInt64, Single, Double, Decimal, Char, String,
        Uri, Guid, DateTime, DateTimeOffset, TimeSpan, Enum, Array, Object
    };
    Kind kind = Kind::String;
    std::vector<std::string> enumMembers;
    std::shared_ptr<ParameterType> element;                      // Array
    std::vector<std::pair<std::string, ParameterType>> properties;  // Object

    static ParameterType Of(Kind kind) { return ParameterType{kind, {}, nullptr, {}}; }
    static ParameterType ArrayOf(ParameterType element);
    static ParameterType EnumOf(std::vector<std::string> members);

    // The name the invoker's errors use ("Int32", "String", ...).
    std::string Name() const;
    // {"type", "description", then "enum", "items" or "properties"}; the type's own note wins over `description`.
    nlohmann::ordered_json Schema(const std::string& description) const;
};

// One parameter of a tool.
struct FunctionProperties {
    ParameterType type;
    std::string name;
    bool isOptinal = false;
    std::string description;
    // Given to the method when an optional parameter is missing from a call.
    nlohmann::json defaultValue;
};

// A tool the model may call: an app method with its description and parameters.
struct ChatFunction {
    // Called with one converted value per parameter, in parameter order; a null result means success.
    using Callback = std::function<nlohmann::json(const std::vector<nlohmann::json>& arguments)>;

    std::string name;
    std::string description;
    std::vector<FunctionProperties> parameters;
    std::string type = "function";
    Callback callback;

    nlohmann::ordered_json ToJson() const;
};

// Which tool the model must use: none, auto, required, or one by name.
struct ToolChoice {
    std::string type;
    std::string function;

    static const ToolChoice None;
    static const ToolChoice Auto;
    static const ToolChoice Required;
    static ToolChoice Named(std::string name) { return {"function", std::move(name)}; }

    // The three shared choices as plain text, a named tool as an object.
    nlohmann::ordered_json ToJson() const;
    bool operator==(const ToolChoice&) const = default;
};

}  // namespace OpenAI

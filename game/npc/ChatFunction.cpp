/*
 * Describes callable tools as the JSON that the chat-completions API expects. ChatFunction::ToJson
 * walks the parameters and asks each type for its schema; ParameterType::Schema takes the type
 * word and a fixed note from the Info table and recurses into array elements and object
 * properties. ToolChoice::ToJson separately writes which tool the model may or must use.
 */
#include "game/npc/ChatFunction.h"

namespace OpenAI {
namespace {
using Kind = ParameterType::Kind;

struct KindInfo {
    const char* name;
    const char* schemaType;
    const char* note;  // empty: none
};

// Has no default label, so a compiler can warn when a new Kind lacks a row; the return after the
// switch covers values outside the enum.
KindInfo Info(Kind kind) {
    switch (kind) {
        case Kind::Boolean: return {"Boolean", "boolean", ""};
        case Kind::Int8: return {"SByte", "integer", "8-bit signed integer from -128 to 127"};
        case Kind::UInt8: return {"Byte", "integer", "8-bit unsigned integer from 0 to 255"};
        case Kind::Int16: return {"Int16", "integer", "16-bit signed integer from -32,768 to 32,767"};
        case Kind::UInt16: return {"UInt16", "integer", "16-bit unsigned integer from 0 to 65,535"};
        case Kind::Int32: return {"Int32", "integer", ""};
        case Kind::Int64: return {"Int64", "integer", ""};
        case Kind::UInt32: return {"UInt32", "integer", "unsigned integer, greater than or equal to 0"};
        case Kind::UInt64: return {"UInt64", "integer", "unsigned integer, greater than or equal to 0"};
        case Kind::Single: return {"Single", "number", "floating point number"};
        case Kind::Double: return {"Double", "number", "floating point number"};
        case Kind::Decimal: return {"Decimal", "number", "floating point number"};
        case Kind::Char: return {"Char", "string", "single character"};
        case Kind::String: return {"String", "string", ""};
        case Kind::Uri: return {"Uri", "string", "URI"};
        case Kind::Guid: return {"Guid", "string", "GUID with hyphens"};
        case Kind::DateTime: return {"DateTime", "string", "ISO 8601 date and time"};
        case Kind::DateTimeOffset: return {"DateTimeOffset", "string", "ISO 8601 date and time with offset"};
        case Kind::TimeSpan: return {"TimeSpan", "string", "ISO 8601 time interval"};
        case Kind::Enum: return {"Enum", "string", ""};
        case Kind::Array: return {"Array", "array", ""};
        case Kind::Object: return {"Object", "object", ""};
    }
    return {"Object", "object", ""};
}
}  // namespace

const ToolChoice ToolChoice::None{"none", ""};
const ToolChoice ToolChoice::Auto{"auto", ""};
const ToolChoice ToolChoice::Required{"required", ""};

ParameterType ParameterType::ArrayOf(ParameterType element) {
    ParameterType t = Of(Kind::Array);
    // Held by pointer because a type cannot contain itself by value; copies of the array type
    // share this element.
    t.element = std::make_shared<ParameterType>(std::move(element));
    return t;
}

ParameterType ParameterType::EnumOf(std::vector<std::string> members) {
    ParameterType t = Of(Kind::Enum);
    t.enumMembers = std::move(members);
    return t;
}

std::string ParameterType::Name() const {
    // Recurses, so an array of arrays of Int32 reads "Int32[][]"; without an element the name is
    // plain "Array".
    if (kind == Kind::Array && element) return element->Name() + "[]";
    return Info(kind).name;
}

nlohmann::ordered_json ParameterType::Schema(const std::string& description) const {
    const auto info = Info(kind);
    nlohmann::ordered_json s;
    s["type"] = info.schemaType;
    // A fixed note beats the caller's text: an Int8 described as "volume" still gets the range
    // note, a String keeps "volume", and a String with no text gets "Default".
    s["description"] = *info.note ? std::string(info.note) : description.empty() ? std::string("Default") : description;
    if (kind == Kind::Enum) s["enum"] = enumMembers;
    if (kind == Kind::Array && element) s["items"] = element->Schema("");
    if (kind == Kind::Object) {
        // Starts as an empty object, so a type without properties yields {} and not null.
        // ordered_json keeps members in a vector, so adding a key to s would invalidate props.
        auto& props = s["properties"] = nlohmann::ordered_json::object();
        for (const auto& [name, type] : properties) props[name] = type.Schema("");
    }
    return s;
}

nlohmann::ordered_json ChatFunction::ToJson() const {
    nlohmann::ordered_json props = nlohmann::ordered_json::object();
    nlohmann::ordered_json required = nlohmann::ordered_json::array();
    for (const auto& p : parameters) {
        props[p.name] = p.type.Schema(p.description);
        // Optional parameters still appear in props; this list tells the model which ones it must
        // supply.
        if (!p.isOptinal) required.push_back(p.name);
    }
    return {{"type", "function"},
            {"function",
             {{"name", name},
              {"description", description},
              {"parameters", {{"type", "object"}, {"properties", props}, {"required", required}}}}}};
}

nlohmann::ordered_json ToolChoice::ToJson() const {
    // A non-empty function forces the object form, whatever the type.
    if (function.empty() && (type == "none" || type == "auto" || type == "required")) return type;
    return {{"type", type}, {"function", {{"name", function}}}};
}

}  // namespace OpenAI

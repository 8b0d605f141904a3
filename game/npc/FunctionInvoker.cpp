/*
 * Runs a tool for the model: the argument text is parsed, matched by name to the tool's declared
 * parameters, converted value by value and handed to the callback in declaration order. Convert
 * and its helpers throw on a mismatch, and InvokeAsync turns that, like a std::exception from the
 * callback, into the answer for a failure. Arguments the tool does not declare are ignored. The
 * callback has finished by the time InvokeAsync returns.
 */
#include "game/npc/FunctionInvoker.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"

namespace OpenAI {
namespace {
using Kind = ParameterType::Kind;
using json = nlohmann::json;

// InvokeAsync catches this as a std::exception, so its text reaches onError or the "Error" answer.
struct InvalidArgument : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Shown(const json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

[[noreturn]] void NotValid(const json& v, const std::string& name, const ParameterType& type) {
    throw InvalidArgument("Value '" + Shown(v) + "' is not valid for parameter '" + name + "'. Expected type: '" + type.Name() + "'.");
}

// Takes a JSON number or a string that is a number to its end. On false, out may already have been
// changed: "12abc" sets it to 12.
bool ReadNumber(const json& v, double& out) {
    if (v.is_number()) {
        out = v.get<double>();
        return true;
    }
    if (!v.is_string()) return false;
    const std::string s = v.get<std::string>();
    try {
        std::size_t used = 0;
        // stod throws when it finds no number or one out of range, and stops quietly at trailing
        // text. For "12abc" used is 2 and the size 5, so the string is refused.
        out = std::stod(s, &used);
        return used == s.size() && !s.empty();
    } catch (const std::exception&) {
        return false;
    }
}

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx). "é" is C3 A9, of which
// C3 alone counts, giving 1. The text must be valid UTF-8 for this to hold.
std::size_t CodePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Returns the value in the form the parameter's kind calls for, or throws. NotValid does not
// return, so a case that ends with it cannot fall through into the next.
json Convert(const json& v, const std::string& name, const ParameterType& type) {
    // JSON integers are returned from their own 64-bit form, as a double cannot hold every whole
    // number above 2^53. Other input goes through ReadNumber: 5.0 and "5" both give 5, while 5.5
    // is refused.
    auto integer = [&](double lo, double hi) -> json {
        double d = 0;
        if (v.is_number_integer()) {
            // is_number_integer is true for unsigned values too, and the parser stores
            // non-negative integers as unsigned. The lower bound needs no test here, since no kind
            // passes one above 0; 300 for UInt8 fails against 255.
            if (v.is_number_unsigned()) {
                const auto u = v.get<uint64_t>();
                if (static_cast<double>(u) > hi) NotValid(v, name, type);
                return u;
            }
            const auto i = v.get<int64_t>();
            if (static_cast<double>(i) < lo || static_cast<double>(i) > hi) NotValid(v, name, type);
            return i;
        }
        // Comparing with floor refuses fractions and also NaN, which is unequal to itself.
        if (!ReadNumber(v, d) || d != std::floor(d) || d < lo || d > hi) NotValid(v, name, type);
        return static_cast<int64_t>(d);
    };
    switch (type.kind) {
        case Kind::Boolean:
            if (v.is_boolean()) return v;
            // Comparing with a literal is simply false for a number or an object, so those go on
            // to NotValid.
            if (v == "true" || v == "True") return true;
            if (v == "false" || v == "False") return false;
            NotValid(v, name, type);
        case Kind::Int8: return integer(-128, 127);
        case Kind::UInt8: return integer(0, 255);
        case Kind::Int16: return integer(-32768, 32767);
        case Kind::UInt16: return integer(0, 65535);
        case Kind::Int32: return integer(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        case Kind::UInt32: return integer(0, std::numeric_limits<uint32_t>::max());
        case Kind::Int64: return integer(-9.2233720368547758e18, 9.2233720368547758e18);
        case Kind::UInt64: return integer(0, 1.8446744073709552e19);
        case Kind::Single:
        case Kind::Double:
        case Kind::Decimal: {
            double d = 0;
            if (!ReadNumber(v, d)) NotValid(v, name, type);
            return d;
        }
        case Kind::Char:
            if (!v.is_string() || CodePoints(v.get<std::string>()) != 1) NotValid(v, name, type);
            return v;
        case Kind::String:
            if (v.is_string()) return v;
            // Numbers and booleans become their JSON text: 7 gives "7" and true gives "true".
            if (v.is_number() || v.is_boolean()) return v.dump();
            NotValid(v, name, type);
        case Kind::Uri:
        case Kind::Guid:
        case Kind::DateTime:
        case Kind::DateTimeOffset:
        case Kind::TimeSpan:
            // Just the JSON type is tested; the text is passed on unparsed.
            if (!v.is_string()) NotValid(v, name, type);
            return v;
        case Kind::Enum:
            // The match is exact, including upper and lower case.
            for (const auto& member : type.enumMembers)
                if (v.is_string() && v.get<std::string>() == member) return v;
            throw InvalidArgument("Value '" + Shown(v) + "' is not a valid enum member for parameter '" + name + "'.");
        case Kind::Array: {
            if (!v.is_array()) NotValid(v, name, type);
            json out = json::array();
            // Elements are converted one by one under the parameter's name, so a single bad
            // element fails the whole array. Without a declared element type they are copied
            // unchanged.
            for (const auto& e : v) out.push_back(type.element ? Convert(e, name, *type.element) : e);
            return out;
        }
        case Kind::Object:
            if (!v.is_object()) NotValid(v, name, type);
            return v;
    }
    NotValid(v, name, type);
}
}  // namespace

std::string FunctionInvoker::InvokeAsync(const ChatFunction& tool, const std::string& arguments, const OnError& onError) {
    const auto fail = [&](const std::string& message) -> std::string {
        if (onError) {
            onError(message);
            return R"({"IsSuccess":true})";
        }
        return json{{"Error", message}}.dump();
    };
    // The final false makes parse return a discarded value instead of throwing. Empty text counts
    // as {}, so a tool without required parameters can be called with no arguments.
    const auto parsed = json::parse(arguments.empty() ? std::string("{}") : arguments, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::Log::Error("Arguments are null");
        return fail("Object reference not set to an instance of an object.");
    }
    std::vector<json> values;
    try {
        for (const auto& p : tool.parameters) {
            // An explicit null is treated like a missing argument. Defaults skip Convert, so they
            // must already have the type the callback reads.
            if (const auto it = parsed.find(p.name); it != parsed.end() && !it->is_null())
                values.push_back(Convert(*it, p.name, p.type));
            else if (p.isOptinal)
                values.push_back(p.defaultValue);
            else
                throw InvalidArgument("You must provide a value for the required parameter '" + p.name + "'.");
        }
        // Thrown inside the try, so a tool without a callback is answered like other failures.
        if (!tool.callback) throw std::runtime_error("The tool " + tool.name + " has no method to call.");
        const json result = tool.callback(values);
        return result.is_null() ? std::string(R"({"IsSuccess":true})") : result.dump();
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

}  // namespace OpenAI

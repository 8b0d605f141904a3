#pragma once
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// The one checked way of taking a typed value out of parsed JSON (content, settings, the save record).
// A value of another type, a fraction where a whole number belongs or a number its field cannot hold is
// refused, never converted: the library's own conversions wrap, truncate or are undefined for those, and
// its errors name no field. Absent and null members read as absent.
class JsonRead {
public:
    // A refused field, in the words of `Problem`.
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // `value` as T (bool, std::string, an integer type, float, double, or a std::vector of those); none when T cannot hold it.
    template <typename T, typename Json>
    static std::optional<T> As(const Json& value) {
        if constexpr (std::is_same_v<T, bool>) {
            if (value.is_boolean()) return value.template get<bool>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (value.is_string()) return value.template get<std::string>();
        } else if constexpr (std::is_integral_v<T>) {
            return Integer<T>(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (value.is_number()) {
                const double d = value.template get<double>();
                if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max())) return static_cast<T>(d);
            }
        } else {
            static_assert(IsVector<T>::value, "JsonRead takes bool, text, numbers and lists of them");
            if (!value.is_array()) return std::nullopt;
            T list;
            list.reserve(value.size());
            for (const auto& element : value) {
                auto e = As<typename T::value_type>(element);
                if (!e) return std::nullopt;
                list.push_back(std::move(*e));
            }
            return list;
        }
        return std::nullopt;
    }

    // What T takes, as a problem says it.
    template <typename T>
    static std::string Expected() {
        if constexpr (std::is_same_v<T, bool>) return "true or false";
        else if constexpr (std::is_same_v<T, std::string>) return "text";
        else if constexpr (std::is_integral_v<T>)
            return "a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " + std::to_string(std::numeric_limits<T>::max());
        else if constexpr (std::is_floating_point_v<T>) return "a number within " + Short(std::numeric_limits<T>::max());
        else return "a list, each " + Expected<typename T::value_type>();
    }

    // `field "key": expected ..., not ...`, with long values cut short.
    template <typename Json>
    static std::string Problem(std::string_view field, const std::string& expected, const Json& value) {
        std::string shown = value.dump();
        if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
        return "field \"" + std::string(field) + "\": expected " + expected + ", not " + shown;
    }

    // The member, or null when it is absent or null (or `object` is no object).
    template <typename Json>
    static const Json* Member(const Json& object, std::string_view key) {
        if (!object.is_object()) return nullptr;
        auto it = object.find(key);
        return it == object.end() || it->is_null() ? nullptr : &*it;
    }

    // `value` as T; throws Error naming `field` when T cannot hold it.
    template <typename T, typename Json>
    static T Take(const Json& value, std::string_view field) {
        auto v = As<T>(value);
        if (!v) throw Error(Problem(field, Expected<T>(), value));
        return std::move(*v);
    }

    // Member `key` as T: `fallback` when absent or null; throws Error naming the field when T cannot hold it.
    template <typename T, typename Json>
    static T Field(const Json& object, std::string_view key, T fallback) {
        const Json* v = Member(object, key);
        return v ? Take<T>(*v, key) : std::move(fallback);
    }

    // The same without throwing: false with `problem` set (and `out` untouched) when T cannot hold it.
    template <typename T, typename Json>
    static bool Read(const Json& object, std::string_view key, T& out, std::string& problem) {
        const Json* v = Member(object, key);
        if (!v) return true;
        auto taken = As<T>(*v);
        if (!taken) {
            problem = Problem(key, Expected<T>(), *v);
            return false;
        }
        out = std::move(*taken);
        return true;
    }

    // A scene value: `Read`, and a refusal is logged as "<where>: field ...; the built-in value stays".
    template <typename T, typename Json>
    static bool ReadOrKeep(const Json& object, std::string_view key, T& out, std::string_view where) {
        std::string problem;
        if (Read(object, key, out, problem)) return true;
        Log::Error(std::string(where) + ": " + problem + "; the built-in value stays");
        return false;
    }

private:
    template <typename T>
    struct IsVector : std::false_type {};
    template <typename E>
    struct IsVector<std::vector<E>> : std::true_type {};

    template <typename T, typename Json>
    static std::optional<T> Integer(const Json& value) {
        using Limits = std::numeric_limits<T>;
        if (value.is_number_unsigned()) {
            const auto u = value.template get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(Limits::max())) return static_cast<T>(u);
        } else if (value.is_number_integer()) {
            const auto i = value.template get<std::int64_t>();
            if (i >= 0 ? static_cast<std::uint64_t>(i) <= static_cast<std::uint64_t>(Limits::max())
                       : (Limits::is_signed && i >= static_cast<std::int64_t>(Limits::min())))
                return static_cast<T>(i);
        } else if (value.is_number_float()) {
            // 2^digits is exact in a double, unlike the type's maximum for 64-bit types.
            const double d = value.template get<double>();
            const double above = std::ldexp(1.0, Limits::digits);
            const double lowest = Limits::is_signed ? -above : 0.0;
            if (std::isfinite(d) && std::floor(d) == d && d >= lowest && d < above) return static_cast<T>(d);
        }
        return std::nullopt;
    }

    static std::string Short(double d) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", d);
        return text;
    }
};

}  // namespace engine

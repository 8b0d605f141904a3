#pragma once
#include <array>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace engine {

// dynamic_cast<Ts*>(p) for each of Ts, answered from a table keyed by p's exact type: every object of
// one type holds each base at the same offset, so a walk over thousands of components casts once per
// type (a failed dynamic_cast walks the whole class tree, comparing type names). One table per thread.
template <typename... Ts, typename From>
std::tuple<Ts*...> CachedCasts(From* p) {
    if (!p) return {};
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    struct Entry {
        std::array<bool, sizeof...(Ts)> is;
        std::array<std::ptrdiff_t, sizeof...(Ts)> offset;
    };
    thread_local std::unordered_map<const std::type_info*, Entry> table;
    const std::type_info* type = &typeid(*p);
    auto it = table.find(type);
    if (it == table.end()) {
        Entry e{};
        size_t k = 0;
        auto note = [&](const void* cast) {
            e.is[k] = cast != nullptr;
            e.offset[k] = cast ? static_cast<const char*>(cast) - reinterpret_cast<const char*>(p) : 0;
            ++k;
        };
        (note(dynamic_cast<Ts*>(p)), ...);
        it = table.emplace(type, e).first;
    }
    const Entry& e = it->second;
    size_t k = 0;
    auto at = [&](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        const size_t i = k++;
        return e.is[i] ? reinterpret_cast<T*>(reinterpret_cast<Byte*>(p) + e.offset[i]) : nullptr;
    };
    return std::tuple<Ts*...>{at(static_cast<Ts*>(nullptr))...};
}

template <typename T, typename From>
T* CachedCast(From* p) {
    return std::get<0>(CachedCasts<T>(p));
}

}  // namespace engine

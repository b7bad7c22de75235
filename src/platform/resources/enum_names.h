// Names of enumeration values as content writes them.
//
// A header that wants its enum read by name provides, next to the enum, a function found by
// argument-dependent lookup that returns a range of EnumName:
//
//     enum class TurretMode { ScaleUp = 0, Shooter = 1 };
//     constexpr auto EnumNames(TurretMode) {
//         return std::array{platform::EnumName<TurretMode>{TurretMode::ScaleUp, "ScaleUp"},
//                           platform::EnumName<TurretMode>{TurretMode::Shooter, "Shooter"}};
//     }
//
// (for an enum nested in a class, a friend function inside the class). Without a table the enum
// reads and writes as its integer; with one, content may use either.
#pragma once

#include <string_view>
#include <type_traits>

namespace platform {

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNames(e).begin()->name } -> std::convertible_to<std::string_view>;
};

// The name of a value, or "" when the table lacks it.
template <NamedEnum E>
constexpr std::string_view EnumToName(E value) {
    for (const auto& entry : EnumNames(value))
        if (entry.value == value) return entry.name;
    return {};
}

}  // namespace platform

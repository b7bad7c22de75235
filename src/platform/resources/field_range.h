// The values content may give a number field, declared where the field is listed:
//
//     v("ballCount", ballCount, platform::Range(1, 1000));
//
// The loader refuses a value outside the range (both ends included) with the file and JSON path;
// the other visitors take the field as if it had none. A field without a range takes any value of
// its type (finite, for floating point).
#pragma once

#include <type_traits>

namespace platform {

template <class T>
    requires std::is_arithmetic_v<T> && (!std::is_same_v<T, bool>)
struct FieldRange {
    T min;
    T max;
};

template <class T>
constexpr FieldRange<T> Range(T min, T max) {
    return {min, max};
}

}  // namespace platform

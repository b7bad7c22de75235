// Emscripten 3.1.6's libc++ lacks three C++20 pieces the engine uses: floating-point to_chars
// and from_chars, and bit_cast. The browser build includes this in every C++ file (and only
// that build), so the shared code stays plain C++20. Same results as the standard's: to_chars
// writes the shortest text that reads back as the same value; from_chars reads the same forms
// (no leading blank or '+'; "0x" is not a prefix) and leaves the value alone on error.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

namespace std {

namespace ballroute_compat {

template <class T>
T ReadFloat(const char* text, char** end) {
    if constexpr (sizeof(T) == sizeof(float)) return std::strtof(text, end);
    else return std::strtod(text, end);
}

// The fewest significant digits that read back as the value, then the shorter of the fixed and
// the scientific form (fixed on a tie), as to_chars without a format writes them.
template <class T>
to_chars_result ShortestChars(char* first, char* last, T value) {
    char text[64];
    int length = 0;
    if (value != value || value - value != value - value) {  // NaN or infinite
        length = std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    } else {
        char scientific[40];
        int digits = 1;
        for (; digits < numeric_limits<T>::max_digits10; ++digits) {
            std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
            if (ReadFloat<T>(scientific, nullptr) == value) break;
        }
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
        // scientific: [-]d[.ddd]e(+|-)xx
        const bool negative = scientific[0] == '-';
        const char* mantissa = scientific + (negative ? 1 : 0);
        const char* exponentText = std::strchr(mantissa, 'e');
        const int exponent = std::atoi(exponentText + 1);
        char significant[40];
        int count = 0;
        for (const char* c = mantissa; c < exponentText; ++c)
            if (*c != '.') significant[count++] = *c;
        char fixed[400];
        int f = 0;
        if (negative) fixed[f++] = '-';
        if (exponent < 0) {
            fixed[f++] = '0';
            fixed[f++] = '.';
            for (int i = 0; i < -exponent - 1; ++i) fixed[f++] = '0';
            for (int i = 0; i < count; ++i) fixed[f++] = significant[i];
        } else {
            for (int i = 0; i <= exponent || i < count; ++i) {
                if (i == exponent + 1) fixed[f++] = '.';
                fixed[f++] = i < count ? significant[i] : '0';
            }
        }
        const int scientificLength = static_cast<int>(std::strlen(scientific));
        if (f <= scientificLength) {
            std::memcpy(text, fixed, static_cast<size_t>(f) < sizeof text ? static_cast<size_t>(f) : 0);
            length = static_cast<size_t>(f) < sizeof text ? f : -1;
        } else {
            std::memcpy(text, scientific, static_cast<size_t>(scientificLength));
            length = scientificLength;
        }
    }
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(length));
    return {first + length, errc{}};
}

template <class T>
from_chars_result ParseChars(const char* first, const char* last, T& value) {
    char text[128];
    const auto size = static_cast<size_t>(last - first);
    const char lead = size > 0 ? first[0] : '\0';
    const char second = size > 1 ? first[1] : '\0';
    const bool starts = (lead >= '0' && lead <= '9') || lead == '.' || lead == '-' || lead == 'i' || lead == 'I' ||
                        lead == 'n' || lead == 'N';
    if (!starts || (lead == '-' && (second == ' ' || second == '+' || second == '-')))
        return {first, errc::invalid_argument};
    // strtod reads hex; from_chars takes "0x1" as the number 0 followed by "x1".
    const size_t zero = lead == '-' ? 1 : 0;
    const bool hex = size > zero + 1 && first[zero] == '0' && (first[zero + 1] == 'x' || first[zero + 1] == 'X');
    const size_t readable = hex ? zero + 1 : size;
    const size_t copied = readable < sizeof text - 1 ? readable : sizeof text - 1;
    std::memcpy(text, first, copied);
    text[copied] = '\0';
    char* end = nullptr;
    errno = 0;
    const T parsed = ReadFloat<T>(text, &end);
    if (end == text) return {first, errc::invalid_argument};
    const char* ptr = first + (end - text);
    if (errno == ERANGE) return {ptr, errc::result_out_of_range};
    value = parsed;
    return {ptr, errc{}};
}

}  // namespace ballroute_compat

inline to_chars_result to_chars(char* first, char* last, float value) {
    return ballroute_compat::ShortestChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return ballroute_compat::ShortestChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return ballroute_compat::ParseChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return ballroute_compat::ParseChars(first, last, value);
}

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

}  // namespace std

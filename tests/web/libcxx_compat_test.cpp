// The browser build's stand-ins for floating-point to_chars and from_chars, against what the
// standard's own give on the desktop (the expected texts are libstdc++'s).
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace {

int passed = 0;
int failed = 0;

// A mismatch is counted and printed but does not stop the run, so one run lists each failing case;
// main turns the count into the exit code.
void Check(bool ok, const std::string& what) {
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAILED: %s\n", what.c_str());
    }
}

// An error comes back as a marker that equals none of the expected texts, so the calling check
// fails and shows it.
template <class T>
std::string Text(T value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, so the string is built from the range up to result.ptr.
    return result.ec == std::errc{} ? std::string(text, result.ptr) : "<error>";
}

// With no format given, the shorter of fixed and scientific notation is expected: 100000 takes six
// characters against five for 1e+05, while 1000 takes four against five for 1e+03.
void ShortestTexts() {
    const struct {
        float value;
        const char* text;
    } floats[] = {
        {0.1f, "0.1"},          {0.09f, "0.09"},       {1.0f, "1"},        {-2.5f, "-2.5"},
        {1000.0f, "1000"},      {100000.0f, "1e+05"},  {123456.0f, "123456"}, {1e-05f, "1e-05"},
        {0.0001f, "1e-04"}     ,    {3.4028235e38f, "3.4028235e+38"}, {1.1754944e-38f, "1.1754944e-38"},
        {0.0f, "0"},            {-0.0f, "-0"},         {16777216.0f, "16777216"}, {0.3333333f, "0.3333333"},
        {std::numeric_limits<float>::infinity(), "inf"}, {-std::numeric_limits<float>::infinity(), "-inf"},
    };
    for (const auto& c : floats) Check(Text(c.value) == c.text, "to_chars(float) " + Text(c.value) + " != " + c.text);
    const struct {
        double value;
        const char* text;
    } doubles[] = {
        {0.1, "0.1"}, {1e300, "1e+300"}, {0.10000000149011612, "0.10000000149011612"}, {1e22, "1e+22"},
        {123.456, "123.456"}, {5e-324, "5e-324"},
    };
    for (const auto& c : doubles) Check(Text(c.value) == c.text, "to_chars(double) " + Text(c.value) + " != " + c.text);
    // 0.125 needs five characters, so three cannot hold it.
    char small[3];
    Check(std::to_chars(small, small + sizeof small, 0.125f).ec == std::errc::value_too_large, "a short buffer is refused");
}

// Each case starts from value 7, which from_chars must leave alone when it fails, so a failing
// case expects 7 back. The used count shows where reading stopped: 0 when nothing matched, 1 for
// "0x10", where only the leading zero is a number, and all 5 for "1e999", which is well formed but
// too large for a double.
void Reading() {
    const struct {
        std::string_view text;
        std::errc error;
        std::size_t used;
        double value;
    } cases[] = {
        {"1.5", std::errc{}, 3, 1.5},
        {"-0.25e2", std::errc{}, 7, -25.0},
        {"2x", std::errc{}, 1, 2.0},
        {"inf", std::errc{}, 3, std::numeric_limits<double>::infinity()},
        {" 1", std::errc::invalid_argument, 0, 7.0},
        {"+1", std::errc::invalid_argument, 0, 7.0},
        {"0x10", std::errc{}, 1, 0.0},
        {"abc", std::errc::invalid_argument, 0, 7.0},
        {"", std::errc::invalid_argument, 0, 7.0},
        {"1e999", std::errc::result_out_of_range, 5, 7.0},
    };
    for (const auto& c : cases) {
        double value = 7.0;
        const auto [ptr, error] = std::from_chars(c.text.data(), c.text.data() + c.text.size(), value);
        const bool ok = error == c.error && static_cast<std::size_t>(ptr - c.text.data()) == c.used && value == c.value;
        Check(ok, "from_chars(double) \"" + std::string(c.text) + "\"");
    }
    // Only the given characters are read, though more digits follow in memory.
    const char digits[] = "1.25";
    float value = 0.0f;
    const auto result = std::from_chars(digits, digits + 3, value);
    Check(result.ec == std::errc{} && result.ptr == digits + 3 && value == 1.2f, "from_chars(float) stops at the end");
    // The shortest text must still read back to the same float, from a plain value through the
    // largest finite one to 1e-45, which rounds to the smallest subnormal.
    for (float f : {0.1f, 3.4028235e38f, 1e-45f, 0.3333333f}) {
        const std::string text = Text(f);
        float back = 0.0f;
        std::from_chars(text.data(), text.data() + text.size(), back);
        Check(back == f, "round trip of " + text);
    }
}

}  // namespace

int main() {
    ShortestTexts();
    Reading();
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}

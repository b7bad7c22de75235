// Spelling hints for content errors ("unknown field "balCount" (did you mean "ballCount"?)").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// " (did you mean "x"?)" for the closest candidate within two edits, else an empty string.
std::string DidYouMean(std::string_view wrong, const std::vector<std::string_view>& candidates);

}  // namespace platform

// Loads every template under the content folder and builds every asset of its catalogue,
// collecting one error per bad file (an error met through another file is reported once, for
// the file at fault). What tools/content_check runs in CI.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/resources/content_error.h"

namespace platform {

class Resources;

std::vector<ContentError> CheckContent(Resources& resources);

// Every template of a content folder (each .json file outside assets/) as a resource path, sorted.
std::vector<std::string> TemplatePaths(const std::filesystem::path& contentDir);

}  // namespace platform

// Loads every template under the content folder and builds every asset of its catalogue,
// collecting one error per bad file (an error met through another file is reported once, for
// the file at fault). What tools/content_check runs in CI.
#pragma once

#include <vector>

#include "platform/resources/content_error.h"

namespace platform {

class Resources;

std::vector<ContentError> CheckContent(Resources& resources);

}  // namespace platform

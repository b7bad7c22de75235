/*
 * Joins the parts of an error into its what() text: "a.json", "/x" and "bad" give "a.json: /x:
 * bad", and an empty part is dropped with its colon.
 */
#include "platform/resources/content_error.h"

namespace platform {
namespace {

std::string Compose(const std::string& file, const std::string& jsonPath, const std::string& detail) {
    std::string text;
    if (!file.empty()) text += file + ": ";
    if (!jsonPath.empty()) text += jsonPath + ": ";
    return text + detail;
}

}  // namespace

// The base class is initialised first, so Compose reads the strings before they are moved into the
// members.
ContentError::ContentError(std::string file, std::string jsonPath, std::string detail)
    : std::runtime_error(Compose(file, jsonPath, detail)),
      file_(std::move(file)),
      jsonPath_(std::move(jsonPath)),
      detail_(std::move(detail)) {}

}  // namespace platform

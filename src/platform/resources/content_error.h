// Bad content: which file, where in it (a JSON pointer such as /children/3/components/0/ballCount)
// and what was expected.
//
// Errors travel as exceptions. The loader throws ContentError from wherever it finds the fault
// and the boundary (the host at start-up, the content checker, a test) catches it. A load that
// throws leaves nothing behind: nothing is cached and no object is left in any scene.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class ContentError : public std::runtime_error {
public:
    // file is relative to the content folder ("levels/pipes/Level12.json"); either part of the
    // location may be empty when it does not apply.
    ContentError(std::string file, std::string jsonPath, std::string detail);

    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return jsonPath_; }
    const std::string& detail() const { return detail_; }

private:
    std::string file_;
    std::string jsonPath_;
    std::string detail_;
};

}  // namespace platform

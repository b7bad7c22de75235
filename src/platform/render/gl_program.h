// A linked GLSL ES program and its uniform locations.
#pragma once

#include <string>

namespace platform::gl {

class Program {
public:
    // Compiles and links; throws std::runtime_error with the driver's log on failure.
    Program(const char* name, const char* vertexSource, const char* fragmentSource);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    unsigned name() const { return program_; }
    // -1 when the program has no such (active) uniform; GL ignores writes to -1.
    int Uniform(const char* uniform) const;
    void Use() const;

private:
    unsigned program_ = 0;
};

// Throws std::runtime_error naming `where` and the error if GL reports one. Checks only in
// debug builds, where a stray error is a bug worth stopping for; release builds skip the
// round trip.
void CheckErrors(const char* where);
// Clears and counts pending GL errors; cheap enough to run once a frame in every build.
int TakeErrorCount();

}  // namespace platform::gl

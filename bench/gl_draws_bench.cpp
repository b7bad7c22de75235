// What makes the GL driver allocate when the game draws: a tray of 300 instanced balls drawn the
// way the renderer draws them, and the same with one thing changed at a time. Prints the driver's
// mallocs per frame of each way beside the reference way (one instanced draw of the game's ball
// mesh from a buffer filled with glBufferSubData), in an offscreen window.
//
// Usage: bench_gl_draws [--size WxH] (540x960 unless given; offscreen without SDL_VIDEODRIVER set).
#include <GLES3/gl3.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl_program.h"
#include "platform/render/gl_surface.h"
#include "platform/render/mesh_shape.h"

extern "C" {
// The replacements below reach glibc's real allocator through these entry points. Calling malloc
// from inside malloc would recurse without end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
}

namespace {
// Atomic because any thread in the process may allocate, the driver's included. Relaxed increments
// are enough, since only the total is read and no other data depends on its order.
std::atomic<std::size_t> mallocs{0};
}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
// A malloc defined in the executable also takes the calls of the shared libraries it loads, which
// is how allocations inside the GL driver get counted. free needs no replacement, because the
// blocks still come from glibc's heap. Under AddressSanitizer these are left out and the count
// stays 0.
extern "C" void* malloc(std::size_t size) {
    mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
    mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
// Each call counts as one allocation, even when the block grows in place.
extern "C" void* realloc(void* p, std::size_t size) {
    mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
#endif

namespace {

constexpr int kBalls = 300;
constexpr int kFrames = 20;

// Locations 0 and 3 must match the attribute indices MakeBall sets up, and the uniform names those
// that frame looks up. Only xyz of the offset is read; w is padding.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 i_offset;
uniform mat4 u_viewProjection;
uniform vec4 u_tint;
out vec4 v_color;
void main() {
    v_color = u_tint;
    gl_Position = u_viewProjection * vec4(a_position + i_offset.xyz, 1.0);
}
)";
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";

struct Ball {
    GLuint array = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
};

// Needs a current GL context and an existing instance buffer, which the ball refers to but does
// not own. The caller deletes the three GL objects.
Ball MakeBall(const platform::SphereShape& shape, GLuint instances) {
    const platform::MeshData data = platform::GenerateMesh(shape);
    Ball b;
    glGenVertexArrays(1, &b.array);
    glBindVertexArray(b.array);
    glGenBuffers(1, &b.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(platform::Vertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(platform::Vertex), nullptr);
    glGenBuffers(1, &b.indices);
    // The vertex array records this binding, so the draws can pass a null index offset. Unbinding
    // it before glBindVertexArray(0) would detach the indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    // glVertexAttribPointer captures the buffer bound at the time of the call, so attribute 0
    // stays on the mesh vertices while attribute 3 reads the instances.
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), nullptr);
    // Advances the offset once per instance instead of once per vertex.
    glVertexAttribDivisor(3, 1);
    glBindVertexArray(0);
    b.indexCount = static_cast<GLsizei>(data.indices.size());
    return b;
}

enum class Way {
    Reference,          // glBufferSubData, one instanced draw
    UniformsPerDraw,    // 30 draws of 10, each setting its uniforms and instance pointer again
    BufferRespecified,  // glBufferData of the instances every frame
    CoarseBall,         // the reference with a ball of half the facets each way
};

}  // namespace

int main(int argc, char** argv) {
    int width = 540, height = 960;
    for (int i = 1; i < argc; ++i) {
        // A bad or missing size ends in the usage message and exit code 2, so values that sscanf
        // has partly written are never used.
        if (std::string(argv[i]) == "--size" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2 &&
            width > 0 && height > 0 && width <= 4096 && height <= 4096) {
            ++i;
        } else {
            std::fprintf(stderr, "usage: bench_gl_draws [--size WxH]\n");
            return 2;
        }
    }
    // Must come before the surface is made. The final 0 keeps a value already set by the user.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    try {
        platform::SurfaceOptions options;
        options.width = width;
        options.height = height;
        options.hidden = true;
        options.vsync = false;
        options.depth = true;  // the balls are drawn straight into it, depth-tested
        platform::GlSurface surface(options);
        const platform::gl::Program program("balls", kVertex, kFragment);
        GLuint instances = 0;
        glGenBuffers(1, &instances);
        std::vector<glm::vec4> offsets;
        // A centred grid of 20 columns by 15 rows, one unit apart: ball 0 is at x -9.5, z -7, and
        // ball 299 (column 19, row 14) at x 9.5, z 7.
        for (int i = 0; i < kBalls; ++i) offsets.emplace_back(static_cast<float>(i % 20) - 9.5f, 0.0f, static_cast<float>(i / 20) - 7.0f, 0.0f);
        const std::size_t bytes = offsets.size() * sizeof(glm::vec4);
        glBindBuffer(GL_ARRAY_BUFFER, instances);
        // Reserves 300 x 16 = 4800 bytes without filling them; glBufferSubData can only write into
        // storage that already exists.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_DYNAMIC_DRAW);
        const Ball fine = MakeBall({0.5f, 20, 12}, instances), coarse = MakeBall({0.5f, 10, 6}, instances);
        const glm::mat4 viewProjection = glm::perspective(glm::radians(40.0f), static_cast<float>(width) / static_cast<float>(height),
                                                          0.3f, 1000.0f) *
                                         glm::lookAt(glm::vec3(0, 30, -25), glm::vec3(0), glm::vec3(0, 1, 0));
        glViewport(0, 0, width, height);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        program.Use();

        const auto frame = [&](Way way) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            // Binding a vertex array does not change this binding, which both the upload and the
            // pointer calls further down rely on.
            glBindBuffer(GL_ARRAY_BUFFER, instances);
            if (way == Way::BufferRespecified)
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), offsets.data(), GL_DYNAMIC_DRAW);
            else
                glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), offsets.data());
            const Ball& ball = way == Way::CoarseBall ? coarse : fine;
            glBindVertexArray(ball.array);
            const auto uniforms = [&] {
                glUniformMatrix4fv(program.Uniform("u_viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
                glUniform4f(program.Uniform("u_tint"), 0.9f, 0.3f, 0.2f, 1.0f);
            };
            if (way == Way::UniformsPerDraw) {
                // The start instance is chosen by moving the attribute's offset: first = 10 starts
                // at byte 160, first = 290 at byte 4640. The ball count must stay a multiple of
                // 10, or the last draw would read past the buffer.
                for (int first = 0; first < kBalls; first += 10) {
                    uniforms();
                    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4),
                                          reinterpret_cast<void*>(static_cast<std::size_t>(first) * sizeof(glm::vec4)));
                    glDrawElementsInstanced(GL_TRIANGLES, ball.indexCount, GL_UNSIGNED_INT, nullptr, 10);
                }
                // The offset is stored in the vertex array that later ways draw with too. Left at
                // byte 4640, their 300 instances would run past the end of the buffer.
                glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), nullptr);
            } else {
                uniforms();
                glDrawElementsInstanced(GL_TRIANGLES, ball.indexCount, GL_UNSIGNED_INT, nullptr, kBalls);
            }
            // Waits until the GL commands are complete, so that their work falls into the frame
            // being counted.
            glFinish();
            surface.Present();
        };
        const auto perFrame = [&](Way way) {
            for (int i = 0; i < 3; ++i) frame(way);  // shader variants and buffers settle
            // Read after the warm-up frames, so their allocations stay out. A rise of 500 over the
            // 20 frames gives 25.0 per frame.
            const std::size_t before = mallocs.load();
            for (int i = 0; i < kFrames; ++i) frame(way);
            return static_cast<double>(mallocs.load() - before) / kFrames;
        };
        const double reference = perFrame(Way::Reference);
        std::printf("GL driver mallocs per frame, %d instanced balls, %dx%d offscreen (%s)\n", kBalls, width, height,
                    surface.rendererName().c_str());
        std::printf("  reference: one instanced draw, instances by glBufferSubData       %8.1f\n", reference);
        const struct {
            Way way;
            const char* label;
        } ways[] = {{Way::UniformsPerDraw, "30 draws, uniforms and instance pointer set per draw"},
                    {Way::BufferRespecified, "instances re-specified by glBufferData every frame"},
                    {Way::CoarseBall, "ball of 10 x 6 facets instead of 20 x 12"}};
        for (const auto& w : ways) {
            const double n = perFrame(w.way);
            // With a reference of 0 the divisor becomes 1, so the last column then shows the plain
            // count instead of a ratio.
            std::printf("  %-68s %8.1f  (%.2f of the reference)\n", w.label, n, n / (reference > 0 ? reference : 1));
        }
        // Runs while the surface, and with it the GL context, still exists. The loop copies the
        // balls, which is fine because they hold only object names.
        for (const Ball& b : {fine, coarse}) {
            glDeleteVertexArrays(1, &b.array);
            glDeleteBuffers(1, &b.vertices);
            glDeleteBuffers(1, &b.indices);
        }
        glDeleteBuffers(1, &instances);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_gl_draws: %s\n", e.what());
        return 1;
    }
    return 0;
}

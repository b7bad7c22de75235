/*
 * Draws a frame with OpenGL ES 3. Render collects the scene into one draw list and uploads its
 * world quads once; then, for each camera, it sorts the list, streams one instance record per
 * item, fills the shadow map if needed and runs the main pass. The canvas goes on last, over all
 * cameras. Both passes walk the list in its sorted order, and an item's position there is also its
 * index in the instance buffer, so sorting again means streaming again. GL state carries over
 * between passes, so each sets the state it depends on.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "platform/canvas/canvas_system.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/draw_list.h"
#include "platform/render/gl_frame_target.h"
#include "platform/render/gl_program.h"
#include "platform/render/gl_upload.h"
#include "platform/render/screen.h"
#include "platform/render/shader_sources.h"
#include "platform/render/shadow_fit.h"

namespace platform {

namespace {

// Per-instance data of an instanced mesh draw (attributes 3 to 10).
struct Instance {
    glm::mat4 model;
    // Inverse transpose of the model's 3x3 part, which keeps normals perpendicular to surfaces
    // under uneven scale: stretching X by 2 scales a normal's x by 0.5.
    glm::mat3 normal;
    glm::vec4 color;
};

// A canvas quad has one colour for all its corners; it is repeated in each vertex here so that
// quads of different colours can share a draw.
struct CanvasGlVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// Sent as u_mode to the quad fragment shader, which world quads and the canvas both use, so these
// numbers must agree with the ones the shader tests.
enum QuadMode { kQuadTexture = 0, kQuadCoverage = 1, kQuadDistance = 2, kQuadSolid = 3 };

// Grows a dynamic buffer to hold `bytes` (doubling, so a steady scene stops growing) and
// uploads the data.
void StreamBuffer(GLenum target, GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
        // With 1000 bytes held, a need for 1200 allocates 2000 and a need for 5000 allocates 5000.
        // The capacity must be the one kept for this very buffer.
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Indices 0 1 2 0 2 3 for every quad of a run of quads.
void EnsureQuadIndices(GLuint buffer, std::size_t& quadCapacity, std::size_t quads, std::vector<std::uint32_t>& scratch) {
    if (quads <= quadCapacity) return;
    // Starts at 256 quads and then at least doubles: a need for 300 gives 512. Since the pattern
    // is the same for any quads, the indices are rewritten only when the buffer grows.
    quadCapacity = std::max(quads, std::max<std::size_t>(quadCapacity * 2, 256));
    scratch.resize(quadCapacity * 6);
    for (std::size_t q = 0; q < quadCapacity; ++q) {
        const auto b = static_cast<std::uint32_t>(q * 4);
        const std::uint32_t pattern[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(pattern, pattern + 6, scratch.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    // The element buffer binding is part of the bound vertex array. With a mesh's array bound,
    // this would replace that mesh's indices, so call it with no array bound or with one of the
    // quad arrays.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(std::uint32_t)),
                 scratch.data(), GL_STATIC_DRAW);
}

// glUniform calls write to the program in use, so in all these overloads p must be the program
// whose Use() was called last.
void Uniform(const gl::Program& p, const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(p.Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}
void Uniform(const gl::Program& p, const char* name, const glm::vec3& v) { glUniform3fv(p.Uniform(name), 1, glm::value_ptr(v)); }
void Uniform(const gl::Program& p, const char* name, const glm::vec2& v) { glUniform2fv(p.Uniform(name), 1, glm::value_ptr(v)); }
void Uniform(const gl::Program& p, const char* name, float f) { glUniform1f(p.Uniform(name), f); }
void Uniform(const gl::Program& p, const char* name, int i) { glUniform1i(p.Uniform(name), i); }

}  // namespace

// Owns the GL objects and the buffers reused from frame to frame. Construction and destruction
// both call GL, so the context has to be current for each.
struct Renderer::Impl {
    Impl()
        : lit("lit", gl::shaders::kMeshVertex, gl::shaders::kLitFragment),
          unlit("unlit", gl::shaders::kMeshVertex, gl::shaders::kUnlitFragment),
          depthOnly("depth mask", gl::shaders::kMeshVertex, gl::shaders::kDepthOnlyFragment),
          shadow("shadow", gl::shaders::kShadowVertex, gl::shaders::kDepthOnlyFragment),
          quad("world quads", gl::shaders::kQuadVertex, gl::shaders::kQuadFragment),
          canvas("canvas", gl::shaders::kCanvasVertex, gl::shaders::kQuadFragment) {
        glGenBuffers(1, &instanceBuffer);
        glGenVertexArrays(1, &quadArray);
        glGenBuffers(1, &quadBuffer);
        glGenBuffers(1, &quadIndices);
        glBindVertexArray(quadArray);
        glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
        const auto qs = static_cast<GLsizei>(sizeof(QuadVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, qs, reinterpret_cast<void*>(offsetof(QuadVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, qs, reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, qs, reinterpret_cast<void*>(offsetof(QuadVertex, color)));

        glGenVertexArrays(1, &canvasArray);
        glGenBuffers(1, &canvasBuffer);
        glBindVertexArray(canvasArray);
        glBindBuffer(GL_ARRAY_BUFFER, canvasBuffer);
        // The same index buffer as quadArray: both kinds of quad number their corners alike, and
        // growing the buffer keeps its name, so neither array has to be set up again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
        const auto cs = static_cast<GLsizei>(sizeof(CanvasGlVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, cs, reinterpret_cast<void*>(offsetof(CanvasGlVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, cs, reinterpret_cast<void*>(offsetof(CanvasGlVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, cs, reinterpret_cast<void*>(offsetof(CanvasGlVertex, color)));
        glBindVertexArray(0);

        const std::uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &whiteTexture);
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        // The default minifying filter expects mipmaps; without this the texture, which has a
        // single level, would count as incomplete. It is bound wherever an item has no texture of
        // its own.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        glGenTextures(1, &shadowTexture);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Makes a lookup return the result of a depth comparison instead of the depth: 1 where the
        // reference is no farther than the stored value. Together with linear filtering this
        // blends neighbouring results and softens shadow edges.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        const GLenum none = GL_NONE;
        // The framebuffer has only a depth attachment, so colour output and reading are switched
        // off.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        // If the driver rejects this framebuffer, RenderCamera skips the shadow pass and frames
        // are drawn without shadows.
        shadowsAvailable = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        gl::CheckErrors("renderer set-up");
    }

    ~Impl() {
        glDeleteBuffers(1, &instanceBuffer);
        glDeleteVertexArrays(1, &quadArray);
        glDeleteBuffers(1, &quadBuffer);
        glDeleteBuffers(1, &quadIndices);
        glDeleteVertexArrays(1, &canvasArray);
        glDeleteBuffers(1, &canvasBuffer);
        glDeleteTextures(1, &whiteTexture);
        glDeleteTextures(1, &shadowTexture);
        glDeleteFramebuffers(1, &shadowFramebuffer);
    }

    void RenderCamera(const Camera& camera, int width, int height);
    void ShadowPass(const glm::mat4& lightViewProjection);
    void MainPass(const Camera& camera, const glm::mat4& viewProjection, const ShadowFit& fit, bool shadows);
    // The run of items that can share one draw with order()[start]; returns its end.
    std::size_t RunEnd(std::size_t start, bool castersOnly) const;
    void BindInstances(std::size_t first);
    void SetMaterialState(const Material& material, bool quads);
    unsigned QuadTexture(const DrawItem& item, int& mode);
    GpuSlot& AtlasSlot(const AtlasBitmap* atlas);

    // First, so that the copies the members below hold are deleted while it still lives.
    gl::Uploads uploads;
    gl::FrameTarget frame;
    gl::Program lit, unlit, depthOnly, shadow, quad, canvas;
    GLuint instanceBuffer = 0, quadArray = 0, quadBuffer = 0, quadIndices = 0;
    GLuint canvasArray = 0, canvasBuffer = 0;
    GLuint whiteTexture = 0, shadowTexture = 0, shadowFramebuffer = 0;
    bool shadowsAvailable = false;
    // Three of these count bytes for StreamBuffer; quadIndexCapacity counts quads for
    // EnsureQuadIndices.
    std::size_t instanceCapacity = 0, quadCapacity = 0, quadIndexCapacity = 0, canvasCapacity = 0;

    DrawList list;
    // instances[i] belongs to items[order[i]]. Quad items keep an unused slot, so that positions
    // in the order serve directly as instance indices.
    std::vector<Instance> instances;
    std::vector<CanvasGlVertex> canvasVertices;
    std::vector<std::uint32_t> indexScratch;
    // The canvas's atlases (two in practice), shared by the canvas and world text and sprites.
    std::vector<std::pair<const AtlasBitmap*, GpuSlot>> atlasSlots;
    // The part of the view that shadows cover, in world space: 0 to 3 on the near plane, 4 to 7 at
    // the far end, in the same order around the screen.
    std::array<glm::vec3, 8> corners{};
    RendererStats stats;
};

std::size_t Renderer::Impl::RunEnd(std::size_t start, bool castersOnly) const {
    const auto& order = list.order();
    const auto& items = list.items();
    const DrawItem& first = items[order[start]];
    std::size_t end = start + 1;
    // A quad item already holds a whole run of quads, so it is drawn alone.
    if (!first.mesh) return end;
    while (end < order.size()) {
        const DrawItem& next = items[order[end]];
        // Shadows need only depth, so casters with the same mesh share a draw even if their
        // materials differ. The main pass takes material, texture and shadow receiving from the
        // run's first item, so CanBatch must refuse an item that differs in any of these.
        if (castersOnly ? !(next.castShadows && next.mesh == first.mesh) : !DrawList::CanBatch(first, next)) break;
        ++end;
    }
    return end;
}

// Points the instance attributes of the bound vertex array at a run's first record. ES 3.0 has no
// draw call with a base instance, so the start goes into the pointers: with 116-byte records,
// first = 5 starts at byte 580. Bind the mesh's array before calling this, and call it again for
// each run, because the array keeps the pointers of the last one.
void Renderer::Impl::BindInstances(std::size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const std::size_t base = first * sizeof(Instance);
    // A matrix attribute takes one location per column: the model uses 3 to 6, the normal matrix 7
    // to 9.
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(3 + c);
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Instance, model) + c * sizeof(glm::vec4)));
        // Moves on once per instance instead of once per vertex.
        glVertexAttribDivisor(3 + c, 1);
    }
    for (GLuint c = 0; c < 3; ++c) {
        glEnableVertexAttribArray(7 + c);
        glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Instance, normal) + c * sizeof(glm::vec3)));
        glVertexAttribDivisor(7 + c, 1);
    }
    glEnableVertexAttribArray(10);
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, color)));
    glVertexAttribDivisor(10, 1);
}

void Renderer::Impl::ShadowPass(const glm::mat4& lightViewProjection) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    // glClear obeys the depth mask, so writes must be on before clearing, whatever the last draw
    // left behind.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Thin parts and open planes cast from both sides. A closed caster's faces turned away from
    // the light lie behind its lit ones: culled, the map is the same but for a few texels on
    // outlines, from half the triangles (a tray of balls is most of this pass, and the driver
    // holds all it bins until the pass is drawn).
    glFrontFace(GL_CCW);  // outward faces seen from the light, through its right-handed view
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths slightly away from the light, more on steep slopes, so that lit
    // surfaces don't shadow themselves.
    glPolygonOffset(1.5f, 2.0f);
    shadow.Use();
    Uniform(shadow, "u_lightViewProjection", lightViewProjection);
    const auto& order = list.order();
    const auto& items = list.items();
    for (std::size_t i = 0; i < order.size();) {
        const DrawItem& item = items[order[i]];
        // Quad items have to arrive with castShadows off, as the mesh is used below without a
        // check.
        if (!item.castShadows) {
            ++i;
            continue;
        }
        const std::size_t end = RunEnd(i, true);
        // The caster may be another mesh than the one drawn in the main pass. The run shares one
        // mesh, so one caster serves it all, placed by the same instance records.
        const Mesh& caster = item.mesh->shadowCaster();
        if (caster.closed()) glEnable(GL_CULL_FACE);
        else glDisable(GL_CULL_FACE);
        const gl::MeshBuffers& mesh = uploads.Upload(caster);
        glBindVertexArray(mesh.vertexArray);
        BindInstances(i);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(end - i));
        ++stats.drawCalls;
        i = end;
    }
    // The offset is global state and would shift the main pass's depths as well. Drawing then goes
    // back to the frame's own target.
    glDisable(GL_POLYGON_OFFSET_FILL);
    frame.Bind();
    gl::CheckErrors("shadow pass");
}

void Renderer::Impl::SetMaterialState(const Material& material, bool quads) {
    const bool mask = material.shading == ShadingModel::DepthMask;
    glColorMask(!mask, !mask, !mask, !mask);
    // A depth mask writes depth even when its zWrite is 0; with its colour writes off too, it
    // would otherwise leave no trace.
    glDepthMask(mask || material.zWrite != 0 ? GL_TRUE : GL_FALSE);
    if (material.transparent() || quads) {
        glEnable(GL_BLEND);
        // Alpha gets its own factors so that it adds up as coverage: drawing 0.5 over an opaque
        // pixel gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    // Quads are visible from both sides, so their winding doesn't matter.
    if (material.doubleSided || quads) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
}

// Finds the GPU copy kept for this bitmap, by address, or adds an empty slot for it. Adding can
// move the others, so use the returned reference at once and don't keep it past another call.
GpuSlot& Renderer::Impl::AtlasSlot(const AtlasBitmap* atlas) {
    for (auto& [bitmap, slot] : atlasSlots)
        if (bitmap == atlas) return slot;
    return atlasSlots.emplace_back(atlas, GpuSlot{}).second;
}

unsigned Renderer::Impl::QuadTexture(const DrawItem& item, int& mode) {
    switch (item.quadSource) {
        case QuadSource::Texture:
            if (!item.texture) {
                mode = kQuadTexture;
                return whiteTexture;
            }
            // A single-channel texture carries no colour of its own, so it needs the coverage
            // mode.
            mode = item.texture->format() == TextureFormat::Alpha8 ? kQuadCoverage : kQuadTexture;
            return uploads.Upload(*item.texture);
        case QuadSource::SpriteAtlas:
        case QuadSource::GlyphAtlas:
            mode = kQuadDistance;
            return item.atlas ? uploads.Upload(*item.atlas, AtlasSlot(item.atlas)) : whiteTexture;
    }
    return whiteTexture;
}

void Renderer::Impl::MainPass(const Camera& camera, const glm::mat4& viewProjection, const ShadowFit& fit,
                              bool shadows) {
    const DirectionalLight* light = list.light();
    const glm::vec3 cameraPosition = camera.transform().position();
    // The direction is normalised below, so the fallback for a scene without a light must not be
    // zero. Such a scene gets no directional colour but full white ambient.
    const glm::vec3 lightDirection = light ? light->transform().forward() : glm::vec3(0.3f, -1.0f, 0.4f);
    const glm::vec3 lightColor = light ? light->color * light->intensity : glm::vec3(0.0f);
    const glm::vec3 sky = light ? light->skyAmbient : glm::vec3(1.0f);
    const glm::vec3 ground = light ? light->groundAmbient : glm::vec3(1.0f);

    lit.Use();
    Uniform(lit, "u_viewProjection", viewProjection);
    Uniform(lit, "u_lightViewProjection", fit.viewProjection);
    // A shadow texel's world size as a share of the light's depth range: 0.02 over 50 gives
    // 0.0004. The check avoids a division by zero when no shadow frustum was fitted.
    Uniform(lit, "u_shadowDepthTexel", fit.depthRange > 0.0f ? fit.texelSize / fit.depthRange : 0.0f);
    Uniform(lit, "u_lightDirection", glm::normalize(lightDirection));
    Uniform(lit, "u_lightColor", lightColor);
    Uniform(lit, "u_skyAmbient", sky);
    Uniform(lit, "u_groundAmbient", ground);
    Uniform(lit, "u_cameraPosition", cameraPosition);
    Uniform(lit, "u_shadowTexel", glm::vec2(1.0f / static_cast<float>(kShadowMapSize)));
    Uniform(lit, "u_shadowStrength", light ? light->shadowStrength : 0.0f);
    Uniform(lit, "u_groundOcclusion",
            light ? glm::vec3(light->groundY, light->groundOcclusionHeight, light->groundOcclusionStrength) : glm::vec3(0.0f));
    Uniform(lit, "u_texture", 0);
    Uniform(lit, "u_shadowMap", 1);
    unlit.Use();
    Uniform(unlit, "u_viewProjection", viewProjection);
    Uniform(unlit, "u_texture", 0);
    depthOnly.Use();
    Uniform(depthOnly, "u_viewProjection", viewProjection);
    quad.Use();
    Uniform(quad, "u_viewProjection", viewProjection);
    Uniform(quad, "u_texture", 0);

    // The shadow map stays on unit 1 for the whole pass. Unit 0 is made active again, because the
    // texture binds in the loop act on the active unit and would otherwise replace the map.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Has to be set for each camera, since the shadow pass uses the opposite winding.
    glFrontFace(GL_CW);  // clockwise seen from the front in our left-handed world
    glCullFace(GL_BACK);

    const auto& order = list.order();
    const auto& items = list.items();
    for (std::size_t i = 0; i < order.size();) {
        const DrawItem& item = items[order[i]];
        const Material& material = *item.material;
        const std::size_t end = RunEnd(i, false);
        SetMaterialState(material, item.mesh == nullptr);
        if (!item.mesh) {
            int mode = kQuadTexture;
            const unsigned texture = QuadTexture(item, mode);
            quad.Use();
            Uniform(quad, "u_mode", mode);
            glBindTexture(GL_TEXTURE_2D, texture);
            glBindVertexArray(quadArray);
            // Six 32-bit indices a quad, so a run whose firstQuad is 10 starts at byte 240. The
            // vertices were uploaded once in Render and serve all cameras.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.quadCount * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<std::size_t>(item.firstQuad) * 6 * sizeof(std::uint32_t)));
            ++stats.drawCalls;
            i = end;
            continue;
        }
        // Held by reference and compared by address below, to set only the uniforms that apply to
        // the chosen program.
        const gl::Program& program = material.shading == ShadingModel::DepthMask ? depthOnly
                                     : material.shading == ShadingModel::Unlit   ? unlit
                                                                                 : lit;
        program.Use();
        if (&program != &depthOnly) {
            const bool alpha = item.texture && item.texture->format() == TextureFormat::Alpha8;
            glBindTexture(GL_TEXTURE_2D, item.texture ? uploads.Upload(*item.texture) : whiteTexture);
            Uniform(program, "u_alphaTexture", alpha ? 1 : 0);
            Uniform(program, "u_textureScale", material.textureScale);
        }
        if (&program == &lit) {
            Uniform(lit, "u_smoothness", material.smoothness);
            Uniform(lit, "u_shadows", shadows && item.receiveShadows ? 1 : 0);
        }
        const gl::MeshBuffers& mesh = uploads.Upload(*item.mesh);
        glBindVertexArray(mesh.vertexArray);
        BindInstances(i);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(end - i));
        ++stats.drawCalls;
        // Counts meshes in the main pass only, while drawCalls also includes shadow, quad and
        // canvas draws.
        stats.instancesDrawn += static_cast<int>(end - i);
        i = end;
    }
    glBindVertexArray(0);
    // The last item may have left colour or depth writes off, and those masks would also limit a
    // later clear.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    gl::CheckErrors("main pass");
}

void Renderer::Impl::RenderCamera(const Camera& camera, int width, int height) {
    const Transform& t = camera.transform();
    // Sorting depends on the camera's position and direction, so the instance records are rebuilt
    // in the new order for every camera.
    list.SortFor(t.position(), t.forward());
    const auto& order = list.order();
    const auto& items = list.items();
    instances.resize(order.size());
    bool anyCaster = false;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const DrawItem& item = items[order[i]];
        if (!item.mesh) continue;
        instances[i] = {item.model, glm::inverseTranspose(glm::mat3(item.model)), item.color};
        anyCaster = anyCaster || item.castShadows;
    }
    // One upload serves both the shadow pass and the main pass, which bind different runs of it.
    StreamBuffer(GL_ARRAY_BUFFER, instanceBuffer, instanceCapacity, instances.data(), instances.size() * sizeof(Instance));

    const DirectionalLight* light = list.light();
    const bool shadows = shadowsAvailable && light && light->shadows && anyCaster;
    ShadowFit fit;
    if (shadows) {
        // Keeps the covered range from collapsing: with a near plane of 0.3 and a shadow distance
        // of 0, shadows still reach to 0.4. The far clip plane limits the other end below.
        const float reach = std::max(light->shadowDistance, camera.nearClipPlane + 0.1f);
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        const glm::vec2 screenCorners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        for (int c = 0; c < 4; ++c) {
            corners[c] = camera.ScreenToWorldPoint({screenCorners[c], camera.nearClipPlane});
            corners[c + 4] = camera.ScreenToWorldPoint({screenCorners[c], std::min(reach, camera.farClipPlane)});
        }
        fit = FitShadowFrustum(corners, light->transform().forward(), kShadowMapSize, 50.0f);
        ShadowPass(fit.viewProjection);
    }

    // The shadow pass left the viewport at the map's size.
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Later cameras draw over earlier ones: DepthOnly keeps their colours but lets new objects
    // cover them, and Nothing also keeps their depths, so both pictures hide each other as one
    // scene.
    switch (camera.clearFlags) {
        case CameraClear::SolidColor: {
            const glm::vec4 c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClear::Nothing: break;
    }
    MainPass(camera, camera.projectionMatrix() * camera.worldToCameraMatrix(), fit, shadows);
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
Renderer::~Renderer() = default;

const RendererStats& Renderer::stats() const { return impl_->stats; }

void Renderer::Render(Engine& engine) {
    Impl& r = *impl_;
    // These two start again every frame, whereas glErrors keeps adding up.
    r.stats.drawCalls = 0;
    r.stats.instancesDrawn = 0;
    const Screen& screen = Screen::Of(engine);
    CanvasSystem* canvas = engine.FindSystem<CanvasSystem>();
    r.list.Collect(engine.scene(), canvas);
    const auto& quads = r.list.quadVertices();
    if (!quads.empty()) {
        // Four vertices make a quad. This runs before any camera draws, while no mesh's vertex
        // array is bound.
        EnsureQuadIndices(r.quadIndices, r.quadIndexCapacity, quads.size() / 4, r.indexScratch);
        StreamBuffer(GL_ARRAY_BUFFER, r.quadBuffer, r.quadCapacity, quads.data(), quads.size() * sizeof(QuadVertex));
    }
    r.frame.Begin(screen.width(), screen.height());
    glViewport(0, 0, screen.width(), screen.height());
    // Normally the cameras do the clearing. With none, the frame is cleared to black here, so the
    // canvas doesn't land on old contents.
    if (r.list.cameras().empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const Camera* camera : r.list.cameras()) r.RenderCamera(*camera, screen.width(), screen.height());
    if (canvas) DrawCanvas(canvas->BuildDrawList());
    r.frame.End();
    r.stats.glErrors += gl::TakeErrorCount();
}

// Draws the quads in list order as flat, blended overlays with depth testing off, so later quads
// cover earlier ones. An empty list or a screen without area draws nothing.
void Renderer::DrawCanvas(const CanvasDrawList& canvas) {
    Impl& r = *impl_;
    if (canvas.quads.empty() || canvas.screenSize.x <= 0 || canvas.screenSize.y <= 0) return;
    r.canvasVertices.clear();
    for (const CanvasQuad& q : canvas.quads)
        for (const CanvasVertex& v : q.vertices) r.canvasVertices.push_back({v.position, v.uv, q.color});
    EnsureQuadIndices(r.quadIndices, r.quadIndexCapacity, canvas.quads.size(), r.indexScratch);
    StreamBuffer(GL_ARRAY_BUFFER, r.canvasBuffer, r.canvasCapacity, r.canvasVertices.data(),
                 r.canvasVertices.size() * sizeof(CanvasGlVertex));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    r.canvas.Use();
    Uniform(r.canvas, "u_screenSize", glm::vec2(canvas.screenSize));
    Uniform(r.canvas, "u_texture", 0);
    glBindVertexArray(r.canvasArray);
    // One draw per run of quads that sample the same bitmap.
    for (std::size_t i = 0; i < canvas.quads.size();) {
        const CanvasTexture source = canvas.quads[i].texture;
        // Only neighbours are joined, since regrouping would change what covers what: sprite,
        // sprite, glyph, sprite takes three draws.
        std::size_t end = i + 1;
        while (end < canvas.quads.size() && canvas.quads[end].texture == source) ++end;
        // Applies to quads that use neither atlas, and also to those whose atlas pointer is null.
        int mode = kQuadSolid;
        unsigned texture = r.whiteTexture;
        const AtlasBitmap* atlas = source == CanvasTexture::Sprites  ? canvas.sprites
                                   : source == CanvasTexture::Glyphs ? canvas.glyphs
                                                                     : nullptr;
        if (atlas) {
            texture = r.uploads.Upload(*atlas, r.AtlasSlot(atlas));
            mode = kQuadDistance;
        }
        Uniform(r.canvas, "u_mode", mode);
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - i) * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(i * 6 * sizeof(std::uint32_t)));
        ++r.stats.drawCalls;
        i = end;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    gl::CheckErrors("canvas");
}

// Takes the picture's size from the current viewport and its pixels from the framebuffer bound for
// reading, so call it before anything changes either.
PixelImage Renderer::ReadPixels() const {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    PixelImage image;
    image.width = viewport[2];
    image.height = viewport[3];
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL reads bottom up; images are top down.
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    // Swaps rows from the outside in. With a height of 5, rows 0 and 4 and rows 1 and 3 change
    // places, and row 2 stays.
    for (int y = 0; y < image.height / 2; ++y)
        std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - y) * row));
    // The frame is opaque whatever alpha the blending left behind.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace platform

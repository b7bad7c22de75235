/*
 * Keeps GL objects in step with CPU assets through the slot parked on each of them. An upload
 * first asks Fresh for a copy this object made at the asset's current version, and returns it
 * without touching GL. Otherwise Replace supplies a copy to fill, new or reused, and the data is
 * sent again in full. Each copy holds a weak link to its maker's alive_ token, which decides both
 * whether it may be reused and whether its destructor may call GL.
 */
#include "platform/render/gl_upload.h"

#include <GLES3/gl3.h>

#include "platform/canvas/canvas_draw_list.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace platform::gl {

namespace {

// Ties a GL copy to the Uploads that made it. Assets can outlive a renderer, so the copy holds
// only a weak reference and can tell when its maker has gone.
class GlResource : public GpuResource {
public:
    void SetMaker(const Uploads& maker, const std::shared_ptr<const void>& alive) {
        maker_ = &maker;
        alive_ = alive;
    }
    // The address alone could be a later maker's in the same place.
    bool MadeBy(const Uploads& uploads) const { return maker_ == &uploads && makerAlive(); }
    // Its maker, and so its context, still lives: its names may be deleted.
    bool makerAlive() const { return !alive_.expired(); }

private:
    const Uploads* maker_ = nullptr;
    std::weak_ptr<const void> alive_;
};

// The names start at 0, which glDelete calls ignore, so a mesh whose buffers were never generated
// can be destroyed too.
class GlMesh final : public GlResource {
public:
    ~GlMesh() override {
        if (!makerAlive()) return;
        glDeleteVertexArrays(1, &buffers.vertexArray);
        glDeleteBuffers(1, &buffers.vertexBuffer);
        glDeleteBuffers(1, &buffers.indexBuffer);
    }
    MeshBuffers buffers;
};

class GlTexture final : public GlResource {
public:
    ~GlTexture() override {
        if (makerAlive()) glDeleteTextures(1, &name);
    }
    GLuint name = 0;
};

// Null means an upload is needed: the slot is empty, holds another type, was filled by another
// maker, or has an older or different version.
template <class T>
T* Fresh(const Uploads& uploads, GpuSlot& slot, unsigned version) {
    auto* existing = dynamic_cast<T*>(slot.resource.get());
    if (existing && existing->MadeBy(uploads) && slot.version == version) return existing;
    return nullptr;
}

// Reuses this maker's object when only the version differs, so its GL names stay the same across
// edits. Otherwise the assignment destroys the old resource, whose destructor frees its names if
// its maker still lives. The version is recorded here, before any data is sent, so the caller must
// fill the copy straight away.
template <class T>
T& Replace(const Uploads& uploads, const std::shared_ptr<const void>& alive, GpuSlot& slot, unsigned version) {
    auto* existing = dynamic_cast<T*>(slot.resource.get());
    if (!existing || !existing->MadeBy(uploads)) {
        slot.resource = std::make_unique<T>();
        existing = static_cast<T*>(slot.resource.get());
        existing->SetMaker(uploads, alive);
    }
    slot.version = version;
    return *existing;
}

void UploadPixels(GLuint& name, int width, int height, bool singleChannel, const void* pixels, bool smooth,
                  bool repeat) {
    if (name == 0) glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are tightly packed. Under GL's default alignment of 4, a single-channel image 5 pixels
    // wide would be read as 8 bytes per row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (singleChannel)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The mipmapped filter below needs the full chain; without it the texture would be incomplete
    // and sample as black.
    if (smooth) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

// Only the token's lifetime matters; its value is never read.
Uploads::Uploads() : alive_(std::make_shared<const bool>(true)) {}

Uploads::~Uploads() = default;

// The returned reference points into the mesh's slot, so it lasts only as long as the resource
// parked there.
const MeshBuffers& Uploads::Upload(const Mesh& mesh) {
    if (auto* fresh = Fresh<GlMesh>(*this, mesh.gpu(), mesh.version())) return fresh->buffers;
    MeshBuffers& b = Replace<GlMesh>(*this, alive_, mesh.gpu(), mesh.version()).buffers;
    if (b.vertexArray == 0) {
        glGenVertexArrays(1, &b.vertexArray);
        glGenBuffers(1, &b.vertexBuffer);
        glGenBuffers(1, &b.indexBuffer);
    }
    const MeshData& data = mesh.data();
    // The vertex array records the index buffer binding and the attribute layout, so it is bound
    // before either is set.
    glBindVertexArray(b.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // Unbound so that a later index buffer binding does not change this mesh's vertex array.
    glBindVertexArray(0);
    b.indexCount = static_cast<int>(data.indices.size());
    return b;
}

unsigned Uploads::Upload(const Texture& texture) {
    if (auto* fresh = Fresh<GlTexture>(*this, texture.gpu(), texture.version())) return fresh->name;
    GlTexture& t = Replace<GlTexture>(*this, alive_, texture.gpu(), texture.version());
    UploadPixels(t.name, texture.width(), texture.height(), texture.format() == TextureFormat::Alpha8,
                 texture.pixels().data(), texture.smooth, texture.repeat);
    return t.name;
}

// An atlas without area yields 0, GL's name for no texture, and leaves the slot as it was.
unsigned Uploads::Upload(const AtlasBitmap& atlas, GpuSlot& slot) {
    if (atlas.width <= 0 || atlas.height <= 0) return 0;
    if (auto* fresh = Fresh<GlTexture>(*this, slot, atlas.version)) return fresh->name;
    GlTexture& t = Replace<GlTexture>(*this, alive_, slot, atlas.version);
    // Distance fields are filtered linearly without mipmaps: minified edges stay sharp.
    UploadPixels(t.name, atlas.width, atlas.height, true, atlas.pixels.data(), false, false);
    // UploadPixels has just set nearest filtering and left the texture bound, so these calls must
    // follow it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return t.name;
}

}  // namespace platform::gl

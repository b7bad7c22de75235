// GLSL ES 3.00 sources of the renderer's programs.
#pragma once

namespace platform::gl::shaders {

// Instanced meshes. Attributes 0-2: position, normal, uv; 3-6: model matrix columns;
// 7-9: normal matrix columns; 10: colour.
extern const char* const kMeshVertex;
extern const char* const kLitFragment;
extern const char* const kUnlitFragment;
extern const char* const kDepthOnlyFragment;
// Depth from the light, for the shadow map.
extern const char* const kShadowVertex;
// World quads (sprites, 3D text): attributes 0 position, 1 uv, 2 colour.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
// The interface canvas: screen pixels, attributes 0 position, 1 uv, 2 colour.
extern const char* const kCanvasVertex;

}  // namespace platform::gl::shaders

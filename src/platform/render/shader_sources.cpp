/*
 * Holds the GLSL text for three kinds of drawing: instanced meshes, world quads and the canvas.
 * For shadows, kShadowVertex first lays down depth as seen from the light; kLitFragment then
 * projects v_world with u_lightViewProjection and compares depths, so both programs need the same
 * matrix or shadows come away from their casters. Stages are joined by varyings of matching name
 * and type, which have to be changed on both sides together. Each string starts with #version
 * directly after the opening bracket, because GLSL ES 3.00 allows nothing before it, not even a
 * newline.
 */
#include "platform/render/shader_sources.h"

namespace platform::gl::shaders {

// Normals get their own matrix because uneven scaling bends them differently from positions: on a
// slope with normal (1, 1, 0), stretching x by 2 calls for the direction (0.5, 1, 0), not (2, 1,
// 0). v_normal may leave here at any length, since kLitFragment normalises it after interpolation.
// Matrices and colour arrive as attributes and can vary by instance, but u_textureScale is a
// uniform, so meshes that differ in it cannot share a draw.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec3 i_normal0;
layout(location = 8) in vec3 i_normal1;
layout(location = 9) in vec3 i_normal2;
layout(location = 10) in vec4 i_color;
uniform mat4 u_viewProjection;
uniform vec2 u_textureScale;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec4 world = mat4(i_model0, i_model1, i_model2, i_model3) * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = mat3(i_normal0, i_normal1, i_normal2) * a_normal;
    v_uv = a_uv * u_textureScale;
    v_color = i_color;
    gl_Position = u_viewProjection * world;
}
)";

// Soft shading that keeps any colour readable: wrap-around diffuse (the dark side never goes
// black), hemisphere ambient, a highlight and a faint rim that lifts round shapes off the floor
// whatever its colour; a contact shade on sides near the ground; shadows filtered over a few texels, so their edges are smooth ramps rather
// than the map's texel steps.
const char* const kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform bool u_alphaTexture;
uniform mat4 u_lightViewProjection;
uniform sampler2DShadow u_shadowMap;
uniform bool u_shadows;
uniform vec2 u_shadowTexel;
uniform float u_shadowDepthTexel;  // a texel's width in the map's depth units
uniform float u_shadowStrength;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform vec3 u_cameraPosition;
uniform float u_smoothness;
uniform vec3 u_groundOcclusion;  // ground height, height of the shade (0: none), strength
out vec4 o_color;

float Visibility(float slope) {
    if (!u_shadows) return 1.0;
    // From the world position rather than a varying of its own: the light's projection is
    // affine, so it interpolates alike, and each triangle carries one input fewer.
    vec4 shadow = u_lightViewProjection * vec4(v_world, 1.0);
    vec3 p = shadow.xyz / shadow.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    // The kernel spans two texels either way, across which a sloped surface changes depth.
    p.z -= (1.0 + 3.0 * slope) * u_shadowDepthTexel;
    // A 3 x 3 texel tent (weights 1 2 1 in each direction, sliding smoothly with the position)
    // from four bilinear comparisons placed and weighted so that they add up to it.
    vec2 texel = u_shadowTexel;
    vec2 uv = p.xy / texel;
    vec2 base = floor(uv + 0.5);
    vec2 f = uv + 0.5 - base;
    base = (base - 0.5) * texel;
    vec2 w0 = 3.0 - 2.0 * f;
    vec2 w1 = 1.0 + 2.0 * f;
    vec2 o0 = ((2.0 - f) / w0 - 1.0) * texel;
    vec2 o1 = (f / w1 + 1.0) * texel;
    float sum = w0.x * w0.y * texture(u_shadowMap, vec3(base + vec2(o0.x, o0.y), p.z))
              + w1.x * w0.y * texture(u_shadowMap, vec3(base + vec2(o1.x, o0.y), p.z))
              + w0.x * w1.y * texture(u_shadowMap, vec3(base + vec2(o0.x, o1.y), p.z))
              + w1.x * w1.y * texture(u_shadowMap, vec3(base + vec2(o1.x, o1.y), p.z));
    return mix(1.0, sum / 16.0, u_shadowStrength);
}

void main() {
    vec4 texel = texture(u_texture, v_uv);
    vec4 base = v_color * (u_alphaTexture ? vec4(1.0, 1.0, 1.0, texel.r) : texel);
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -u_lightDirection;
    vec3 v = normalize(u_cameraPosition - v_world);
    float ndl = dot(n, l);
    float slope = clamp(1.0 - abs(ndl), 0.0, 1.0);
    float visible = Visibility(slope);
    float wrap = clamp((ndl + 0.4) / 1.4, 0.0, 1.0);
    vec3 ambient = mix(u_groundAmbient, u_skyAmbient, n.y * 0.5 + 0.5);
    // Sides (not tops) darken near the ground: a contact shade where walls meet the floor.
    float nearGround = u_groundOcclusion.y > 0.0
        ? 1.0 - smoothstep(0.0, u_groundOcclusion.y, v_world.y - u_groundOcclusion.x) : 0.0;
    float occlusion = 1.0 - u_groundOcclusion.z * nearGround * (1.0 - abs(n.y));
    vec3 lit = base.rgb * (ambient + u_lightColor * wrap * visible) * occlusion;
    float shininess = mix(8.0, 90.0, u_smoothness);
    float highlight = pow(max(dot(n, normalize(l + v)), 0.0), shininess) * u_smoothness * step(0.0, ndl);
    float rim = pow(1.0 - max(dot(n, v), 0.0), 4.0) * 0.25;
    // Glossy things (balls) get a spot bright enough to read as a reflection, even on a saturated colour.
    float gloss = mix(0.6, 1.6, u_smoothness * u_smoothness);
    o_color = vec4(lit + u_lightColor * highlight * gloss * visible + ambient * rim, base.a);
}
)";

// Uses the same texture rule as kLitFragment without any lighting. With u_alphaTexture set, the
// red channel scales alpha alone: colour (1, 0, 0, 0.8) over a texel of 0.5 gives (1, 0, 0, 0.4).
// Otherwise all four channels multiply. The float precision line is required, as fragment shaders
// have no default for it.
const char* const kUnlitFragment = R"(#version 300 es
precision highp float;
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform bool u_alphaTexture;
out vec4 o_color;
void main() {
    vec4 texel = texture(u_texture, v_uv);
    o_color = v_color * (u_alphaTexture ? vec4(1.0, 1.0, 1.0, texel.r) : texel);
}
)";

// A GLES program has to have a fragment stage even when only depth matters. Depth comes from
// gl_Position through the rasteriser, so the colour written here is a constant, for which mediump
// is ample. With no inputs declared, it links behind any of the vertex shaders here.
const char* const kDepthOnlyFragment = R"(#version 300 es
precision mediump float;
out vec4 o_color;
void main() { o_color = vec4(0.0); }
)";

// Keeps the model columns at locations 3 to 6, as in kMeshVertex, so one vertex layout can feed
// both; renumber them together. With the default depth range, a light-space depth of 0.2 is stored
// as 0.2 * 0.5 + 0.5 = 0.6, the same mapping Visibility in kLitFragment applies before it
// compares.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
uniform mat4 u_lightViewProjection;
void main() {
    gl_Position = u_lightViewProjection * mat4(i_model0, i_model1, i_model2, i_model3) * vec4(a_position, 1.0);
}
)";

// Positions are already in world space and there is no model matrix, so quads with different
// placements and colours can share one draw. The outputs are just the two varyings kQuadFragment
// reads.
const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// u_mode 0: straight-alpha texture; 1: one-channel coverage; 2: distance field (canvas atlases);
// 3: solid colour.
const char* const kQuadFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_mode;
out vec4 o_color;
void main() {
    if (u_mode == 3) { o_color = v_color; return; }
    vec4 texel = texture(u_texture, v_uv);
    if (u_mode == 0) { o_color = v_color * texel; return; }
    if (u_mode == 1) { o_color = vec4(v_color.rgb, v_color.a * texel.r); return; }
    float d = texel.r;
    float w = max(fwidth(d), 1e-4);
    o_color = vec4(v_color.rgb, v_color.a * smoothstep(0.5 - w, 0.5 + w, d));
}
)";

// Turns pixels with y down into clip space with y up, hence the negated y. On a 540 x 960 screen,
// pixel (135, 240) becomes (-0.5, -0.5) and leaves as (-0.5, 0.5), in the upper left quarter.
// u_screenSize must be in the same pixels as a_position and not zero in either part. Depth is 0
// throughout, so draw order decides overlaps. The varyings match kQuadVertex, so kQuadFragment
// fits here too.
const char* const kCanvasVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screenSize;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    vec2 ndc = a_position / u_screenSize * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

}  // namespace platform::gl::shaders

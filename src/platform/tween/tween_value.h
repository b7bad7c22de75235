// Every tweened value travels as four floats (a float, a 2D or 3D vector, an RGBA colour or a
// quaternion as x, y, z, w), so that one pooled slot fits any tween. Typed getters and setters
// are adapted to this form once, when the tween is made.
#pragma once

#include <concepts>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> ||
                     std::same_as<T, glm::vec4>;

inline glm::vec4 PackTweenValue(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
inline glm::vec4 PackTweenValue(const glm::vec2& v) { return {v, 0.0f, 0.0f}; }
inline glm::vec4 PackTweenValue(const glm::vec3& v) { return {v, 0.0f}; }
inline glm::vec4 PackTweenValue(const glm::vec4& v) { return v; }
inline glm::vec4 PackTweenValue(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

template <class T>
T UnpackTweenValue(const glm::vec4& v);
template <>
inline float UnpackTweenValue<float>(const glm::vec4& v) { return v.x; }
template <>
inline glm::vec2 UnpackTweenValue<glm::vec2>(const glm::vec4& v) { return {v.x, v.y}; }
template <>
inline glm::vec3 UnpackTweenValue<glm::vec3>(const glm::vec4& v) { return {v.x, v.y, v.z}; }
template <>
inline glm::vec4 UnpackTweenValue<glm::vec4>(const glm::vec4& v) { return v; }
template <>
inline glm::quat UnpackTweenValue<glm::quat>(const glm::vec4& v) { return {v.w, v.x, v.y, v.z}; }

}  // namespace platform

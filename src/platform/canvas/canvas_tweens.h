// Tweens of interface elements, on top of the tween scheduler:
//
//   AnchorMove(tweens, *coin, target, 1.0f).SetEase(Ease::OutQuint).SetDelay(i * 0.02f);
//   Fade(tweens, *warningText, 0.0f, 1.0f);
//
// Anchored moves are tied to the element's Transform, so killing the tweens of the transform
// stops them as it stops its other moves; colour tweens are tied to the graphic.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/tween/tween_handle.h"

namespace platform {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class TweenScheduler;

TweenHandle AnchorMove(TweenScheduler& tweens, RectTransform& rect, glm::vec2 end, float duration);
TweenHandle AnchorMoveX(TweenScheduler& tweens, RectTransform& rect, float end, float duration);
TweenHandle AnchorMoveY(TweenScheduler& tweens, RectTransform& rect, float end, float duration);
TweenHandle SizeTo(TweenScheduler& tweens, RectTransform& rect, glm::vec2 end, float duration);
TweenHandle ColorTo(TweenScheduler& tweens, Graphic& graphic, const glm::vec4& end, float duration);
// The alpha only; the colour's other channels stay as they are while it runs.
TweenHandle Fade(TweenScheduler& tweens, Graphic& graphic, float alpha, float duration);
TweenHandle Fade(TweenScheduler& tweens, CanvasGroup& group, float alpha, float duration);
TweenHandle FillTo(TweenScheduler& tweens, Image& image, float amount, float duration);

}  // namespace platform

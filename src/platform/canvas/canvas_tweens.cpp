#include "platform/canvas/canvas_tweens.h"

#include "platform/canvas/canvas_group.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_scheduler.h"

namespace platform {

namespace {

// The element may lose its rectangle before its transform dies; the tween then does nothing.
// Get and Set are captureless and made where they are called, so that each closure holds only
// the reference and fits in std::function without a heap allocation.
template <class Get, class Set>
TweenHandle RectTween(TweenScheduler& tweens, RectTransform& rect, Get, Set, auto end, float duration) {
    const Ref<RectTransform> ref(rect);
    return tweens.To(
        rect.transform().handle(), [ref] { return ref ? Get{}(*ref) : decltype(Get{}(*ref)){}; },
        [ref](auto value) {
            if (ref) Set{}(*ref, value);
        },
        end, duration);
}

}  // namespace

TweenHandle AnchorMove(TweenScheduler& tweens, RectTransform& rect, glm::vec2 end, float duration) {
    return RectTween(
        tweens, rect, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, glm::vec2 v) { r.SetAnchoredPosition(v); }, end, duration);
}

TweenHandle AnchorMoveX(TweenScheduler& tweens, RectTransform& rect, float end, float duration) {
    return RectTween(
        tweens, rect, [](RectTransform& r) { return r.anchoredPosition().x; },
        [](RectTransform& r, float x) { r.SetAnchoredPosition({x, r.anchoredPosition().y}); }, end, duration);
}

TweenHandle AnchorMoveY(TweenScheduler& tweens, RectTransform& rect, float end, float duration) {
    return RectTween(
        tweens, rect, [](RectTransform& r) { return r.anchoredPosition().y; },
        [](RectTransform& r, float y) { r.SetAnchoredPosition({r.anchoredPosition().x, y}); }, end, duration);
}

TweenHandle SizeTo(TweenScheduler& tweens, RectTransform& rect, glm::vec2 end, float duration) {
    return RectTween(
        tweens, rect, [](RectTransform& r) { return r.sizeDelta(); },
        [](RectTransform& r, glm::vec2 v) { r.SetSizeDelta(v); }, end, duration);
}

TweenHandle ColorTo(TweenScheduler& tweens, Graphic& graphic, const glm::vec4& end, float duration) {
    Graphic* g = &graphic;  // the tween is tied to the graphic and ends silently when it dies
    return tweens.Color(
        graphic.handle(), [g] { return g->color; }, [g](const glm::vec4& c) { g->color = c; }, end, duration);
}

TweenHandle Fade(TweenScheduler& tweens, Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return tweens.Fade(
        graphic.handle(), [g] { return g->color; }, [g](const glm::vec4& c) { g->color = c; }, alpha, duration);
}

TweenHandle Fade(TweenScheduler& tweens, CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return tweens.To(
        group.handle(), [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration);
}

TweenHandle FillTo(TweenScheduler& tweens, Image& image, float amount, float duration) {
    Image* i = &image;
    return tweens.To(
        image.handle(), [i] { return i->fillAmount; }, [i](float a) { i->fillAmount = a; }, amount, duration);
}

}  // namespace platform

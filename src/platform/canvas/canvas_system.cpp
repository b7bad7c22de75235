/*
 * Lays out the root canvases, turns their elements into screen-space quads and routes pointer
 * presses to buttons. Layout, drawing and hit testing share one depth-first walk, Traverse with
 * VisitElement, which lays out each active element before handing it to a visitor with its
 * rectangle and inherited group state, so what is drawn and what is hit agree. BeginFrame
 * remembers the pressed button until the release, and BuildDrawList refills one kept list.
 */
#include "platform/canvas/canvas_system.h"

#include <algorithm>

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "platform/canvas/button.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_group.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/shadow.h"
#include "platform/input/input.h"

namespace platform {

namespace {
// Enough for a busy screen of panels, texts and effects; grows if a scene needs more.
constexpr std::size_t kQuadReserve = 4096;
}  // namespace

CanvasSystem::CanvasSystem(glm::ivec2 screenSize, const std::string& fontDirectory)
    : screenSize_(screenSize), sprites_(SpriteAtlas::Shared()), glyphs_(fontDirectory) {
    drawList_.quads.reserve(kQuadReserve);
    // The list points into members and the shared sprite atlas, so these two pointers are set once
    // and stay good while the system lives.
    drawList_.sprites = &sprites_.bitmap();
    drawList_.glyphs = &glyphs_.bitmap();
}

CanvasSystem::~CanvasSystem() {
    // A canvas can outlive the system; without this it would keep a pointer to a destroyed one.
    for (Canvas* canvas : canvases_) canvas->system_ = nullptr;
}

void CanvasSystem::SetScreenSize(glm::ivec2 pixels) {
    if (pixels == screenSize_) return;
    screenSize_ = pixels;
    Layout();
}

void CanvasSystem::Register(Canvas& canvas) {
    // A second call is ignored, so the canvas keeps its serial. After Unregister it gets a new,
    // higher one and moves behind others of equal order.
    if (canvas.system_) return;
    canvas.system_ = this;
    canvas.serial_ = nextSerial_++;
    canvases_.push_back(&canvas);
    canvas.PlaceRoot();
}

void CanvasSystem::Unregister(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    canvas.system_ = nullptr;
}

void CanvasSystem::SortCanvases() {
    // std::sort works in place; the serial keeps ties in the order the canvases appeared.
    std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        // Orders 0, 1, 0 with serials 1, 2, 3 sort as serials 1, 3, 2.
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->serial_ < b->serial_;
    });
}

template <class Visit>
void CanvasSystem::Traverse(Visit&& visit) {
    SortCanvases();
    for (Canvas* canvas : canvases_) {
        // A nested canvas is reached through its root's tree; visiting it here too would draw it
        // twice.
        if (!canvas->isRoot()) continue;
        canvas->PlaceRoot();
        VisitElement(canvas->transform(), canvas->rootRect(), Group{}, visit);
    }
}

// The group comes by value, so a change made here reaches the descendants but not the siblings.
template <class Visit>
void CanvasSystem::VisitElement(Transform& t, const CanvasRect& parentRect, Group group, Visit& visit) {
    GameObject& object = t.gameObject();
    if (!object.activeInHierarchy()) return;
    CanvasRect rect = parentRect;  // an object without a rectangle passes its parent's through
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRoot()) {
        // A root takes the whole screen's rectangle even if it also has a RectTransform, which is
        // then not applied over PlaceRoot's transform.
        rect = canvas->rootRect();
    } else if (RectTransform* rt = object.GetComponent<RectTransform>()) {
        rt->Apply(parentRect);
        rect = rt->RectIn(parentRect);
    }
    if (const CanvasGroup* g = object.GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) {
        if (g->ignoreParentGroups) group = Group{};
        // A group of 0.8 under one of 0.5 gives 0.4; with ignoreParentGroups it gives 0.8.
        group.alpha *= g->alpha;
        group.blocksRaycasts = group.blocksRaycasts && g->blocksRaycasts;
    }
    // Visiting before the children puts parents beneath them and later siblings on top.
    visit(object, rect, group);
    for (Transform* child : t.children()) VisitElement(*child, rect, group, visit);
}

void CanvasSystem::Layout() {
    // The visitor is empty because the walk itself does the placing.
    Traverse([](GameObject&, const CanvasRect&, const Group&) {});
}

void CanvasSystem::BeginFrame(Engine& engine) {
    Layout();
    const Input* input = engine.FindSystem<Input>();
    if (!input) return;
    pointerPosition_ = input->pointerPosition();
    if (input->pointerDown()) {
        Button* button = ButtonAt(pointerPosition_);
        // A press on a button that is not interactable is dropped, so its release does nothing
        // either.
        pressed_ = button && button->IsInteractable() ? button : nullptr;
        if (pressed_) {
            pressed_->pressed_ = true;
            pressed_->PointerDown();
        }
    }
    if (input->pointerUp()) {
        Button* button = pressed_.get();
        // The press is handled above the release, so both in one frame still click. pressed_ is
        // emptied first, and a button that died while held reads as null.
        pressed_ = nullptr;
        if (!button) return;
        button->pressed_ = false;
        button->PointerUp();
        // PointerUp comes wherever the pointer was released, Click only if the same button is
        // still under it.
        if (ButtonAt(pointerPosition_) == button) button->Click();
    }
}

void CanvasSystem::AppendGraphics(GameObject& object, const CanvasRect& rect, const Group& group) {
    // This skips drawing only: RaycastGraphic does not look at alpha, so a fully faded group can
    // still be hit.
    if (group.alpha <= 0.0f) return;
    const Button* button = object.GetComponent<Button>();
    const glm::vec4 tint = button ? button->tint() : glm::vec4(1.0f);
    std::vector<CanvasQuad>& quads = drawList_.quads;
    const glm::mat4& toScreen = object.transform().localToWorldMatrix();
    for (const auto& component : object.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || !graphic->isActiveAndEnabled()) continue;
        const std::size_t begin = quads.size();
        graphic->Populate(*this, rect, graphic->color * tint, quads);
        // Effects get the quads from begin on, still in the element's local units, so their
        // offsets scale and rotate with it.
        for (const auto& other : object.components())
            if (const auto* effect = dynamic_cast<const Shadow*>(other.get()); effect && effect->isActiveAndEnabled())
                effect->Apply(quads, begin);
        // Runs after the effects so that their quads also fade and move to screen pixels.
        for (std::size_t i = begin; i < quads.size(); ++i) {
            quads[i].color.a *= group.alpha;
            for (CanvasVertex& v : quads[i].vertices) v.position = glm::vec2(toScreen * glm::vec4(v.position, 0.0f, 1.0f));
        }
    }
}

const CanvasDrawList& CanvasSystem::BuildDrawList() {
    drawList_.screenSize = screenSize_;
    drawList_.quads.clear();
    Traverse([this](GameObject& object, const CanvasRect& rect, const Group& group) {
        AppendGraphics(object, rect, group);
    });
    return drawList_;
}

Graphic* CanvasSystem::RaycastGraphic(glm::vec2 screen) {
    Graphic* hit = nullptr;
    Traverse([&](GameObject& object, const CanvasRect& rect, const Group& group) {
        if (!group.blocksRaycasts) return;
        bool inside = false, tested = false;
        for (const auto& component : object.components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (!graphic || !graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
            if (!tested) {
                // The rectangle is in local space, so the point is brought there, which also
                // handles rotated and scaled elements. The inverse is computed once per object,
                // and only if it has a graphic to test.
                const glm::vec4 local = glm::inverse(object.transform().localToWorldMatrix()) * glm::vec4(screen, 0.0f, 1.0f);
                inside = rect.Contains(glm::vec2(local));
                tested = true;
            }
            if (inside) hit = graphic;  // later in draw order is on top
        }
    });
    return hit;
}

Button* CanvasSystem::ButtonAt(glm::vec2 screen) {
    Graphic* hit = RaycastGraphic(screen);
    return hit ? hit->gameObject().GetComponentInParent<Button>() : nullptr;
}

}  // namespace platform

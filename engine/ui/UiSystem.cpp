/*
 * Runs the current engine's UI on a list of registered canvases: layout, hit testing, automation
 * and draw lists. Hit testing and drawing share one walk, which flattens the active root canvases
 * into nodes in draw order, with alpha, clip and input flags gathered from the ancestors; drawing
 * reads the nodes forwards, hit testing backwards. Both depend on current rects, so presses,
 * releases, descriptions and drawing run the layout pass first, while hitAt() itself does not.
 * World space has y up and screen space y down, so crossing between them flips y with the screen
 * height.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace engine {
namespace {

// A pointer id of its own for click(), below the ids from 1000 up that press() hands out, so a
// click cannot release a finger that is being held.
constexpr int kClickFinger = 999;
const char* const kFontNames[2] = {"Fonts/DejaVuSans", "Fonts/DejaVuSans-Bold"};

Color multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

nlohmann::json colorJson(const Color& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }

// Inside the quad (any winding); a quad without area holds nothing.
bool inside(const std::array<glm::vec2, 4>& q, glm::vec2 p) {
    // The cross products with the four edges must not differ in sign; zeros, for a point on an
    // edge, are ignored. For a square from (0, 0) to (10, 10), (5, 5) gives one sign throughout,
    // while (15, 5) gives both.
    bool positive = false, negative = false;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = q[i], b = q[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross > 0) positive = true;
        if (cross < 0) negative = true;
    }
    return positive != negative;
}

std::optional<Rect> intersect(const std::optional<Rect>& a, const Rect& b) {
    // No rect means unclipped, so disjoint rects must yield an empty rect and not nullopt: spans 0
    // to 10 and 20 to 30 give a start of 20 and a size of max(-10, 0) = 0.
    if (!a) return b;
    const glm::vec2 lo = glm::max(a->min, b.min), hi = glm::min(a->max(), b.max());
    return Rect{lo, glm::max(hi - lo, glm::vec2(0.0f))};
}

// The selectable that tints `g`: one on its object or above it whose graphic it is.
const Selectable* tinterOf(const Graphic& g) {
    for (const Transform* t = &g.transform(); t; t = t->parent()) {
        for (const auto& s : t->gameObject().getComponents<Selectable>())
            if (s->enabled() && s->tintedGraphic() == &g) return s.get();
    }
    return nullptr;
}

}  // namespace

// One graphic met by the walk, with the state of its ancestors already combined. The pointers are
// borrowed, so nodes are built for one query and then dropped.
struct UiSystem::Node {
    Transform* transform;
    Graphic* graphic;
    const Canvas* canvas;
    float alpha;
    bool interactable;
    bool blocksRaycasts;
    std::optional<Rect> clip;          // canvas world space
    std::array<glm::vec2, 4> corners;  // canvas world space
};

UiSystem::UiSystem() : pointers_(std::make_unique<PointerInput>(*this)) {
    Engine* engine = Engine::currentOrNull();
    if (!engine) {
        logError("The UI module was made without a running engine: sprites and fonts will not load");
        return;
    }
    Resources& res = engine->resources();
    const auto dir = res.resourcesDir();
    res.registerLoader(typeid(Sprite), "sprite", [dir](const std::string& name) { return Sprite::load(name, dir); });
    res.registerLoader(typeid(Font), "font", [dir](const std::string& name) { return Font::load(name, dir); });
}

UiSystem::~UiSystem() = default;

UiSystem* UiSystem::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->module<UiSystem>() : nullptr;
}

glm::vec2 UiSystem::currentScreenSize() {
    const UiSystem* ui = current();
    return ui ? ui->screenSize() : glm::vec2(1280.0f, 720.0f);
}

const Font* UiSystem::fontFor(bool bold) {
    UiSystem* ui = current();
    if (!ui) {
        reportMissing();
        return nullptr;
    }
    return ui->font(bold);
}

void UiSystem::forceUpdateCanvases() {
    if (UiSystem* ui = current()) ui->rebuild();
    else reportMissing();
}

void UiSystem::reportMissing() {
    static bool reported = false;
    if (reported) return;
    reported = true;
    logError("The UI is used without the UI module (UiSystem): layout stays put and texts measure as boxes");
}

void UiSystem::setScreenSize(glm::vec2 size) {
    screen_ = glm::max(size, glm::vec2(1.0f));
    rebuild();
}

const Font* UiSystem::font(bool bold) {
    const int i = bold ? 1 : 0;
    // Each font is requested once and a failure is remembered, so a missing font logs one error
    // and not one per frame. Without an engine the attempt is not used up, and a later call tries
    // again.
    if (!fontTried_[i] && Engine::currentOrNull()) {
        fontTried_[i] = true;
        fonts_[i] = std::static_pointer_cast<Font>(Resources::current().asset(typeid(Font), kFontNames[i], true));
        if (!fonts_[i]) logError("Font {} is missing: texts measure and draw as boxes", kFontNames[i]);
    }
    return fonts_[i].get();
}

void UiSystem::addCanvas(Canvas& canvas) {
    // Held by address without ownership, so a canvas must be removed before it dies. The duplicate
    // check keeps it from being laid out and drawn twice.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiSystem::rebuild() {
    // A copy, so that a canvas added or removed during layout cannot invalidate the loop's
    // iterators.
    const auto canvases = canvases_;
    for (Canvas* c : canvases)
        if (c->isRootCanvas()) LayoutRebuilder::rebuild(c->transform());
}

void UiSystem::onSceneUnloaded() {
    // Drops presses that belong to the old scene. nextFinger_ keeps counting, so their ids are not
    // given out again.
    pointers_->clear();
    held_.clear();
}

void UiSystem::animate(float, float) {
    rebuild();
    if (Engine* e = Engine::currentOrNull()) pointers_->poll(e->input());
}

// ---------------------------------------------------------------- walking the canvases

std::vector<UiSystem::Node> UiSystem::collect() {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    // Stable, so canvases with the same sortingOrder keep their registration order.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Node> nodes;
    for (Canvas* c : roots) walk(c->transform(), *c, 1.0f, true, true, std::nullopt, nodes);
    return nodes;
}

// State is passed by value, so what a component changes here reaches this object and its
// descendants but not its siblings. Nested groups multiply: 0.5 inside 0.5 gives 0.25. A nested
// canvas gets no list of its own, since `canvas` goes down unchanged.
void UiSystem::walk(Transform& t, const Canvas& canvas, float alpha, bool interactable, bool blocks, std::optional<Rect> clip,
                    std::vector<Node>& out) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    Graphic* graphic = nullptr;
    // The components are all read before the node is stored, so a group or mask counts for the
    // graphic on the same object whatever their order. The first enabled graphic wins.
    for (const auto& c : go.components()) {
        if (c->destroyed() || !c->enabled()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) {
            alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            interactable = interactable && group->interactable;
            blocks = blocks && group->blocksRaycasts;
        } else if (dynamic_cast<RectMask*>(c.get())) {
            if (auto r = RectTransform::worldRectOf(t)) clip = intersect(clip, *r);
        } else if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !graphic) {
            graphic = g;
        }
    }
    if (graphic) {
        if (auto r = RectTransform::localRectOf(t)) {
            std::array<glm::vec2, 4> corners;
            const glm::vec2 lo = r->min, hi = r->max();
            // Listed around the outline, as inside() needs; a crossed order would break its sign
            // test.
            const glm::vec2 local[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
            for (int i = 0; i < 4; ++i) {
                const glm::vec3 w = t.transformPoint({local[i].x, local[i].y, 0.0f});
                corners[i] = {w.x, w.y};
            }
            out.push_back({&t, graphic, &canvas, alpha, interactable, blocks, clip, corners});
        }
    }
    for (Transform* child : t.children()) walk(*child, canvas, alpha, interactable, blocks, clip, out);
}

// ---------------------------------------------------------------- pointers

UiHit UiSystem::hitAt(glm::vec2 screenPoint) {
    const glm::vec2 p = toWorld(screenPoint);
    const auto nodes = collect();
    // Backwards, so the topmost graphic wins. A hit under a group that is not interactable is
    // still returned, with the flag off, so it shields what lies below; graphics with raycasts off
    // are passed through.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
        if (it->clip && !it->clip->contains(p)) continue;
        if (!inside(it->corners, p)) continue;
        return {refOf(&it->transform->gameObject()), it->interactable};
    }
    return {};
}

PointerResult UiSystem::pointerDown(int pointerId, glm::vec2 screenPoint) {
    rebuild();
    return pointers_->down(pointerId, screenPoint);
}

void UiSystem::pointerMove(int pointerId, glm::vec2 screenPoint) { pointers_->move(pointerId, screenPoint); }

PointerResult UiSystem::pointerUp(int pointerId, glm::vec2 screenPoint) {
    rebuild();
    return pointers_->up(pointerId, screenPoint);
}

// ---------------------------------------------------------------- automation

std::optional<glm::vec4> UiSystem::screenRect(const Transform& t) {
    rebuild();
    return rectOnScreen(t);
}

std::optional<glm::vec4> UiSystem::rectOnScreen(const Transform& t) const {
    auto r = RectTransform::worldRectOf(t);
    if (!r) return std::nullopt;
    // The top edge is max y, flipped: on a screen 720 high, a box from y 600 to 650 starts at 720
    // - 650 = 70.
    return glm::vec4(r->min.x, screen_.y - r->max().y, r->size.x, r->size.y);
}

std::optional<glm::vec2> UiSystem::centreOf(const GameObject& object) {
    auto r = screenRect(object.transform());
    if (!r) return std::nullopt;
    return glm::vec2(r->x + r->z * 0.5f, r->y + r->w * 0.5f);
}

PointerResult UiSystem::click(const std::string& path) {
    Ref<GameObject> go = GameObject::find(path);
    if (!go) return {};
    auto centre = centreOf(*go);
    if (!centre) return {true, {}, {}, false};
    // Both ends use the centre taken before the press, so a layout change caused by the press does
    // not move the release. The finger meets whatever is topmost there, which may be another
    // element.
    PointerResult down = pointers_->down(kClickFinger, *centre);
    PointerResult up = pointers_->up(kClickFinger, *centre);
    down.clicked = up.clicked;
    return down;
}

PointerResult UiSystem::press(const std::string& path) {
    Ref<GameObject> go = GameObject::find(path);
    if (!go) return {};
    auto centre = centreOf(*go);
    if (!centre) return {true, {}, {}, false};
    // A path already held reuses its pointer id; a new one takes the next, 1000 and then 1001.
    auto [it, added] = held_.try_emplace(path, nextFinger_);
    if (added) ++nextFinger_;
    return pointers_->down(it->second, *centre);
}

PointerResult UiSystem::release(const std::string& path) {
    Ref<GameObject> go = GameObject::find(path);
    auto it = held_.find(path);
    if (it == held_.end()) return {static_cast<bool>(go), {}, {}, false};
    const int finger = it->second;
    held_.erase(it);
    auto centre = go ? centreOf(*go) : std::nullopt;
    // An element that is gone or left every canvas is released where nothing is.
    PointerResult r = pointers_->up(finger, centre.value_or(glm::vec2(-1.0f)));
    r.found = static_cast<bool>(go);
    return r;
}

UiDescription UiSystem::describe(const GameObject& object) {
    rebuild();
    UiDescription d;
    d.path = object.path();
    d.active = object.activeInHierarchy();
    d.rect = rectOnScreen(object.transform());
    const Graphic* graphic = object.getComponent<Graphic>().get();
    d.alpha = CanvasGroup::alphaAt(object.transform());
    if (graphic) {
        d.color = graphic->color;
        // Group alpha times the graphic's own; a selectable's tint is left out, unlike in
        // drawItem().
        d.alpha *= graphic->color.a;
        d.raycastTarget = graphic->raycastTarget;
    }
    if (const auto* image = dynamic_cast<const Image*>(graphic)) {
        d.fill = image->fillAmount();
        if (image->sprite) d.sprite = image->sprite->name;
    }
    if (const auto* text = dynamic_cast<const Text*>(graphic)) d.text = text->text;
    if (auto selectable = object.getComponent<Selectable>()) d.interactable = selectable->isInteractable();
    else d.interactable = d.active && CanvasGroup::interactableAt(object.transform());
    return d;
}

nlohmann::json UiDescription::toJson() const {
    nlohmann::json j;
    j["path"] = path;
    j["active"] = active;
    j["rect"] = rect ? nlohmann::json::array({rect->x, rect->y, rect->z, rect->w}) : nlohmann::json(nullptr);
    j["fill"] = fill ? nlohmann::json(*fill) : nlohmann::json(nullptr);
    j["color"] = color ? colorJson(*color) : nlohmann::json(nullptr);
    j["alpha"] = alpha;
    j["interactable"] = interactable;
    j["raycastTarget"] = raycastTarget;
    j["sprite"] = sprite ? nlohmann::json(*sprite) : nlohmann::json(nullptr);
    j["text"] = text ? nlohmann::json(*text) : nlohmann::json(nullptr);
    return j;
}

// ---------------------------------------------------------------- drawing

std::optional<UiDrawItem> UiSystem::drawItem(const Node& node) {
    const auto rect = RectTransform::localRectOf(*node.transform);
    if (!rect) return std::nullopt;
    const auto* image = dynamic_cast<const Image*>(node.graphic);
    // Skips drawing only: the node still exists for hitAt(), so an image that shows nothing can
    // still take presses.
    if (image && image->showsNothing()) return std::nullopt;

    UiDrawItem item;
    item.object = refOf(&node.transform->gameObject());
    item.size = rect->size;
    const Transform& t = *node.transform;
    auto toScreen = [&](glm::vec2 uv) {
        const glm::vec3 w = t.transformPoint({rect->min.x + uv.x, rect->max().y - uv.y, 0.0f});
        return glm::vec2(w.x, screen_.y - w.y);
    };
    // The mapping is affine, so three probes define it: the origin and the steps for one unit
    // right and one unit down form the columns. Without scale or rotation, on a screen 720 high, a
    // top left at world (100, 650) gives the origin (100, 70), and (10, 5) maps to (110, 75).
    const glm::vec2 origin = toScreen({0, 0});
    const glm::vec2 ax = toScreen({1, 0}) - origin, ay = toScreen({0, 1}) - origin;
    item.toScreen = glm::mat3(glm::vec3(ax, 0.0f), glm::vec3(ay, 0.0f), glm::vec3(origin, 1.0f));
    item.corners = {toScreen({0, 0}), toScreen({rect->size.x, 0}), toScreen(rect->size), toScreen({0, rect->size.y})};
    if (node.clip) item.clip = glm::vec4(node.clip->min.x, screen_.y - node.clip->max().y, node.clip->size.x, node.clip->size.y);

    Color tint = Color::white();
    if (const Selectable* s = tinterOf(*node.graphic)) tint = s->tint(isPressing(s->gameObject()));
    // Group alpha goes into the tint, so one factor serves both the item and the glyphs, which
    // carry colours of their own. Group 0.5, graphic 0.8 and an opaque tint give 0.4.
    tint.a *= node.alpha;
    item.color = multiply(node.graphic->color, tint);

    if (image) {
        // Borrowed from the image, so the draw list must be used before the sprite can be replaced
        // or freed.
        item.sprite = image->sprite.get();
        if (item.sprite) item.color = multiply(item.color, item.sprite->color);
        item.fillMethod = image->fillMethod;
        item.fillAmount = image->fillAmount();
        item.fillOrigin = image->fillOrigin;
        item.fillClockwise = image->fillClockwise;
    } else if (const auto* text = dynamic_cast<const Text*>(node.graphic)) {
        item.kind = UiDrawItem::Kind::Text;
        item.glyphs = text->layout().glyphs;
        for (auto& g : item.glyphs) g.color = multiply(g.color, tint);
        item.regularFont = font(false);
        item.boldFont = font(true);
    }
    return item;
}

std::vector<UiCanvasDrawList> UiSystem::drawLists() {
    rebuild();
    std::vector<UiCanvasDrawList> lists;
    for (const Node& node : collect()) {
        // Nodes of one canvas come in a row, so comparing with the last list is enough. The list
        // is opened before drawItem(), so a canvas whose graphics all draw nothing still gets one.
        if (lists.empty() || lists.back().canvas != node.canvas)
            lists.push_back({node.canvas, node.canvas->sortingOrder, node.canvas->scaleFactor(), {}});
        if (auto item = drawItem(node)) lists.back().items.push_back(std::move(*item));
    }
    return lists;
}

}  // namespace engine

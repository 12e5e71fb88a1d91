#pragma once
#include "engine/core/Color.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawList.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Canvas;
class Font;
class GameObject;
class Transform;

// The graphic under a screen point, and whether presses on it may reach a control.
struct UiHit {
    Ref<GameObject> object;
    bool interactable = false;
};

// What the automation console reports of a UI element.
struct UiDescription {
    std::string path;
    bool active = false;
    std::optional<glm::vec4> rect;  // screen pixels [x, y, width, height], origin top left
    std::optional<float> fill;      // images
    std::optional<Color> color;     // the graphic's own colour
    float alpha = 1.0f;             // the graphic's alpha after the canvas groups above it
    bool interactable = false;
    bool raycastTarget = false;
    std::optional<std::string> sprite;  // images with a sprite
    std::optional<std::string> text;    // texts
    // {"rect": [...], "fill": f | null, "color": [r, g, b, a] | null, "alpha", "interactable",
    //  "raycastTarget", "sprite": name | null, "text": s | null, "active", "path"}
    nlohmann::json toJson() const;
};

// The UI module: lays out the canvases every frame (headless exactly as in a window), takes the
// mouse and the touches to the UI through raycasting, answers the automation console's UI
// questions and gives the renderer what to draw. Screen space: pixels, origin top left; canvas
// world space: pixels, origin bottom left, y up. The mouse and the touches are taken in the
// animation step of each frame (after update, before lateUpdate), also while the time scale is 0.
class UiSystem : public EngineModule {
public:
    // Registers the sprite and font loaders with the current engine's resources.
    UiSystem();
    ~UiSystem() override;

    // The current engine's UI module, or null.
    static UiSystem* current();
    // The module's screen size, 1280 x 720 without one.
    static glm::vec2 currentScreenSize();
    // DejaVu Sans (bold: DejaVu Sans Bold) from the current module; null (texts measure as boxes)
    // when the font or the module is missing.
    static const Font* fontFor(bool bold);
    // The layout pass of every canvas, now.
    static void forceUpdateCanvases();
    // Logs, once, that the UI is used without the module.
    static void reportMissing();

    glm::vec2 screenSize() const { return screen_; }
    // The window sets it; headless keeps 1280 x 720.
    void setScreenSize(glm::vec2 size);
    const Font* font(bool bold);

    void rebuild();

    // ---- pointers (screen points) ----
    UiHit hitAt(glm::vec2 screenPoint);
    Ref<GameObject> raycast(glm::vec2 screenPoint) { return hitAt(screenPoint).object; }
    PointerResult pointerDown(int pointerId, glm::vec2 screenPoint);
    void pointerMove(int pointerId, glm::vec2 screenPoint);
    PointerResult pointerUp(int pointerId, glm::vec2 screenPoint);
    bool isPressing(const GameObject& target) const { return pointers_->isPressing(target); }

    // ---- automation: a finger at the centre of the element at `path` ----
    PointerResult click(const std::string& path);
    PointerResult press(const std::string& path);
    PointerResult release(const std::string& path);
    UiDescription describe(const GameObject& object);
    // Screen pixels [x, y, width, height] of the box around the element, layout brought up to date.
    std::optional<glm::vec4> screenRect(const Transform& t);

    // ---- drawing: every root canvas by sortingOrder, its items in draw order ----
    std::vector<UiCanvasDrawList> drawLists();

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

    void onSceneUnloaded() override;
    void animate(float dt, float unscaledDt) override;

private:
    struct Node;
    std::vector<Node> collect();
    void walk(Transform& t, const Canvas& canvas, float alpha, bool interactable, bool blocks, std::optional<Rect> clip,
              std::vector<Node>& out);
    std::optional<UiDrawItem> drawItem(const Node& node);
    glm::vec2 toWorld(glm::vec2 screenPoint) const { return {screenPoint.x, screen_.y - screenPoint.y}; }
    std::optional<glm::vec4> rectOnScreen(const Transform& t) const;
    std::optional<glm::vec2> centreOf(const GameObject& object);

    glm::vec2 screen_{1280.0f, 720.0f};
    std::vector<Canvas*> canvases_;
    std::unique_ptr<PointerInput> pointers_;
    std::shared_ptr<Font> fonts_[2];
    bool fontTried_[2] = {false, false};
    std::map<std::string, int> held_;  // automation presses by path → pointer id
    int nextFinger_ = 1000;
};

}  // namespace engine

// The shipped canvases as a player sees them on a desktop window and on phone-shaped screens: in
// each state of the menus, the riding HUD and the panels, every text's ink stays inside its own box
// and on the screen, and every control shows itself where a finger lands, not under another one.
#include "app/Wiring.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/bike/AutoManualController.h"
#include "game/frontend/LevelSelection.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/InstructionManager.h"
#include "kits/ads/OverlayPanel.h"

#include <gtest/gtest.h>

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <array>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The slack applies twice in expectTextFits, in the text's own units against its box and in pixels
// against the screen. The touch points in expectReachable get none.
constexpr float kSlack = 1.0f;  // canvas units (or pixels) a glyph's antialiased edge may spill

// Starts inside out, with lo at the largest float and hi at the lowest, so the first point added
// sets both corners and empty() stays true until then. Adding (3, 5) gives lo = hi = (3, 5), which
// already counts as not empty.
struct Box {
    glm::vec2 lo{std::numeric_limits<float>::max()};
    glm::vec2 hi{std::numeric_limits<float>::lowest()};
    bool empty() const { return lo.x > hi.x; }
    void add(glm::vec2 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
};

// The ink of a laid-out text in its rect space (origin top left, y down), from the glyphs' bitmaps.
Box inkOf(const engine::UiDrawItem& item) {
    Box ink;
    for (const engine::UiGlyph& g : item.glyphs) {
        const engine::Font* font = g.bold ? item.boldFont : item.regularFont;
        // With no font to rasterise, the glyph's ink is taken as a block one size tall above the
        // baseline and one advance wide. Origin (10, 20), size 16 and advance 8 give (10, 4) to
        // (18, 20).
        if (!font) {
            ink.add(g.origin - glm::vec2(0.0f, g.size));
            ink.add(g.origin + glm::vec2(g.advance, 0.0f));
            continue;
        }
        const engine::GlyphBitmap bitmap = font->glyphBitmap(g.codepoint, g.size);
        // A glyph without pixels, such as a space, must not stretch the ink. A text made only of
        // these leaves the box empty, and expectTextFits then does not count it.
        if (bitmap.width == 0 || bitmap.height == 0) continue;
        const glm::vec2 topLeft = g.origin + glm::vec2(bitmap.xoff, bitmap.yoff);
        ink.add(topLeft);
        ink.add(topLeft + glm::vec2(bitmap.width, bitmap.height));
    }
    return ink;
}

// The layout breaks a word only when the word alone is wider than its box, and a word split over two
// lines reads as two words: no two letters that touch in the text may sit on different lines.
bool splitsAWord(const engine::Text& text, const std::vector<engine::UiGlyph>& glyphs) {
    // Walks the characters of the runs and the glyphs in step, which works only while spaces and
    // line breaks have no glyph of their own. lastLine is compared only after a letter, so its
    // starting 0 never matters.
    std::size_t next = 0;
    bool afterLetter = false;
    float lastLine = 0.0f;
    for (const auto& run : text.runs()) {
        for (char32_t c : engine::TextLayout::decode(run.text)) {
            if (c == U' ' || c == U'\n') {
                afterLetter = false;
                continue;
            }
            // When there are fewer glyphs than letters, the walk ends here instead of reading past
            // the vector, and the letters left over are not judged.
            if (next >= glyphs.size()) return false;
            const float line = glyphs[next++].origin.y;
            // With "Go on", G at y 20 and o at y 44 is a split. The second o may sit at 44,
            // because the space before it cleared afterLetter. The comparison is exact, so glyphs
            // of one line must share the same y.
            if (afterLetter && line != lastLine) return true;
            afterLetter = true;
            lastLine = line;
        }
    }
    return false;
}

// Relative luminance as WCAG defines it: each sRGB channel in 0..1 is made linear, then weighted.
// White gives 1, black 0 and a 0.5 grey about 0.21. Alpha is ignored, so a see-through colour must
// be blended first.
float luminance(const engine::Color& c) {
    auto channel = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

// How a label on a see-through button reads where the world behind is at its brightest: the
// contrast ratio of the text against the button laid over white.
float contrastOverWhite(const engine::Color& text, const engine::Color& button) {
    // A black button at alpha 0.5 over white becomes a 0.5 grey, and white text on it scores 1.05
    // / 0.264, about 4.0. At alpha 0.25 the grey is 0.75 and the ratio drops to about 1.8, below
    // the 3.0 that expectTextFits asks for.
    const engine::Color behind{button.r * button.a + (1.0f - button.a), button.g * button.a + (1.0f - button.a),
                               button.b * button.a + (1.0f - button.a), 1.0f};
    const float a = luminance(text), b = luminance(behind);
    // The brighter of the two goes on top, so dark text on a light button is rated the same way as
    // the reverse, and the ratio is never below 1.
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

glm::vec2 onScreen(const engine::UiDrawItem& item, glm::vec2 local) {
    // The third coordinate is 1 so that the matrix's translation applies along with its scale and
    // rotation.
    const glm::vec3 p = item.toScreen * glm::vec3(local, 1.0f);
    return {p.x, p.y};
}

// The root counts as within itself, which lets callers pass a control or a panel as its own root.
bool within(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// A control the player can press now; the auto layout's brake takes no touches while the engine is off.
bool isControl(const engine::GameObject& object) {
    auto graphic = object.getComponent<engine::Graphic>();
    if (!graphic || !graphic->raycastTarget) return false;
    // Where there is a Button, its interactable flag alone decides, even if the object also
    // carries an EventTrigger.
    if (auto button = object.getComponent<engine::Button>()) return button->interactable;
    return static_cast<bool>(object.getComponent<engine::EventTrigger>());
}

std::string describe(const engine::UiDrawItem& item) {
    std::ostringstream s;
    s << item.object->path();
    if (auto text = item.object->getComponent<engine::Text>()) s << " \"" << text->text << "\"";
    return s.str();
}

// The parameter is the screen size in pixels. Each test runs once per size with an engine of its
// own, so no panel or setting carries over from one run to the next.
class ScreenLayout : public ::testing::TestWithParam<glm::vec2> {
protected:
    ScreenLayout() {
        engine_ = app::headlessGame(KICKSTAND_ASSETS_DIR);
        // The preference and the screen size are both set before load(), so the scene's scripts
        // and its first layout start out with them.
        engine_->prefs().setInt("unlockedMax", 19);  // every mission open: every brief can be read
        ui_ = engine::UiSystem::current();
        ui_->setScreenSize(GetParam());
    }

    // The 30 frames are half a second of game time, in which the scene's scripts start before
    // anything is examined.
    void load(int scene) {
        engine_->loadScene(scene);
        frames(30);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(1.0 / 60.0);
    }

    void seconds(float s) { frames(static_cast<int>(s * 60.0f)); }

    engine::GameObject& object(const std::string& path) {
        auto go = engine::GameObject::find(path);
        if (!go) ADD_FAILURE() << "no object at " << path;
        return *go;
    }

    void click(const std::string& path) {
        auto r = ui_->click(path);
        EXPECT_TRUE(r.clicked) << path << " takes the click";
        // Two thirds of a second for the click's effect to play out before the next state is
        // examined. A click that fails is reported, but the test goes on.
        frames(40);
    }

    // What the player sees of the elements under `roots` in this state.
    void expectReadable(const std::string& state, const std::vector<std::string>& roots) {
        SCOPED_TRACE(state);
        std::vector<engine::GameObject*> shown;
        for (const auto& path : roots) {
            auto go = engine::GameObject::find(path);
            // ASSERT leaves only this helper, so a root that is not shown ends this state's checks
            // while the calling test carries on with the next state.
            ASSERT_TRUE(go && go->activeInHierarchy()) << path << " is shown";
            shown.push_back(go.get());
        }
        auto examined = [&shown](const engine::GameObject& o) {
            return std::any_of(shown.begin(), shown.end(), [&o](const engine::GameObject* r) { return within(o, *r); });
        };
        int texts = 0;
        for (const auto& list : ui_->drawLists()) {
            for (const auto& item : list.items) {
                // The null check must come first, because examined() and describe() dereference
                // the object. Elements below 5 % alpha are skipped as invisible, even where they
                // would take a touch.
                if (!item.object || !examined(*item.object) || item.color.a < 0.05f) continue;
                if (item.kind == engine::UiDrawItem::Kind::Text) texts += expectTextFits(item) ? 1 : 0;
                else if (isControl(*item.object)) expectReachable(item);
            }
        }
        // Keeps a state from passing just because nothing in it was examined.
        EXPECT_GT(texts, 0) << "the state shows some text";
    }

    // The result says whether the text has any ink to count, not whether it fits; misfits are
    // reported through the expectations.
    bool expectTextFits(const engine::UiDrawItem& item) {
        const Box ink = inkOf(item);
        if (ink.empty()) return false;
        EXPECT_TRUE(ink.lo.x >= -kSlack && ink.hi.x <= item.size.x + kSlack && ink.lo.y >= -kSlack &&
                    ink.hi.y <= item.size.y + kSlack)
            << describe(item) << ": ink " << ink.lo.x << "," << ink.lo.y << " to " << ink.hi.x << "," << ink.hi.y
            << " in a box of " << item.size.x << " x " << item.size.y;
        auto text = item.object->getComponent<engine::Text>();
        if (text) EXPECT_FALSE(splitsAWord(*text, item.glyphs)) << describe(item) << " breaks a word that is wider than its box";
        const engine::Transform* parent = item.object->transform().parent();
        auto button = parent ? parent->gameObject().getComponent<engine::Graphic>() : engine::Ref<engine::Graphic>();
        // Only a label directly under a see-through control is rated. An opaque button shows
        // nothing of the world behind it, so its contrast does not depend on the scene.
        if (text && button && button->color.a < 1.0f && isControl(parent->gameObject()))
            EXPECT_GE(contrastOverWhite(text->color, button->color), 3.0f) << describe(item) << " fades into a bright road";
        // Comes after the box, word and contrast checks, so entries of a scrolling list still have
        // to pass those.
        if (item.clip) return true;  // a scrolling list cuts its entries at its edges on purpose
        const glm::vec2 screen = ui_->screenSize();
        // All four corners are mapped, since under a rotated transform the two opposite ones do
        // not bound the ink.
        for (const glm::vec2 corner : {ink.lo, ink.hi, glm::vec2(ink.lo.x, ink.hi.y), glm::vec2(ink.hi.x, ink.lo.y)}) {
            const glm::vec2 p = onScreen(item, corner);
            EXPECT_TRUE(p.x >= -kSlack && p.y >= -kSlack && p.x <= screen.x + kSlack && p.y <= screen.y + kSlack)
                << describe(item) << " runs off the screen at " << p.x << "," << p.y;
        }
        return true;
    }

    // The centre and four points towards the corners of a control all land on it.
    void expectReachable(const engine::UiDrawItem& item) {
        // A control in a scrolling list may be partly scrolled out of view, so its points need not
        // be touchable.
        if (item.clip) return;
        const glm::vec2 screen = ui_->screenSize();
        // Fractions of the item's size: a 100 x 40 button is probed at (50, 20), (20, 8), (80,
        // 32), (20, 32) and (80, 8).
        for (const glm::vec2 at : {glm::vec2(0.5f), glm::vec2(0.2f), glm::vec2(0.8f), glm::vec2(0.2f, 0.8f), glm::vec2(0.8f, 0.2f)}) {
            const glm::vec2 p = onScreen(item, at * item.size);
            EXPECT_TRUE(p.x >= 0.0f && p.y >= 0.0f && p.x <= screen.x && p.y <= screen.y)
                << item.object->path() << " is off the screen at " << p.x << "," << p.y;
            auto hit = ui_->hitAt(p).object;
            // A hit on a child, such as the button's own label, counts as the control; a hit on
            // anything else means something covers it.
            EXPECT_TRUE(hit && within(*hit, *item.object))
                << item.object->path() << " is under " << (hit ? hit->path() : std::string("nothing")) << " at " << p.x
                << "," << p.y;
        }
    }

    // Declared before engine_, so it is built first and destroyed last and outlives the engine.
    // ui_ is a borrowed pointer that this fixture does not delete.
    engine::LogCapture log_;
    std::unique_ptr<engine::Engine> engine_;
    engine::UiSystem* ui_ = nullptr;
};

TEST_P(ScreenLayout, TheMenuTheMissionBriefsAndTheOverlays) {
    load(0);
    expectReadable("main menu", {"/MenuCanvas/MainMenuPanel"});
    click("/MenuCanvas/MainMenuPanel/Settings");
    expectReadable("menu settings", {"/MenuCanvas/SettingsPanel"});
    click("/MenuCanvas/SettingsPanel/Box/Back");
    for (const char* panel : {"/MenuCanvas/MoreGamesPanel", "/MenuCanvas/LoadingPanel", "/PersistentCanvas/NoInternetPanel"}) {
        object(panel).setActive(true);
        frames(30);
        expectReadable(panel, {panel});
        // Each panel is hidden again before the next step, or it could cover the controls examined
        // or clicked after it.
        object(panel).setActive(false);
        frames(2);
    }
    click("/MenuCanvas/MainMenuPanel/SoloRide");
    expectReadable("mission list", {"/MenuCanvas/LevelsPanel"});
    auto list = object("/MenuCanvas/LevelsPanel").getComponent<game::LevelSelection>();
    ASSERT_TRUE(list);
    // Matches the 19 missions unlocked in the constructor. Entries count from 0, while the brief's
    // label in the trace counts from 1.
    for (int i = 0; i < 19; ++i) {
        const std::string entry = "/MenuCanvas/LevelsPanel/LevelList/Viewport/Content/Row/Entry" + std::to_string(i);
        list->SnapTo(object(entry).transformRef());  // the player scrolls the entry into view
        frames(30);
        click(entry);
        expectReadable("brief of mission " + std::to_string(i + 1),
                       {"/MenuCanvas/LevelsPanel/Brief", "/MenuCanvas/LevelsPanel/GoButton", "/MenuCanvas/LevelsPanel/Title"});
    }
    for (const char* overlay : {"AdOverlay", "ConsentForm", "ReviewDialog"}) {
        auto panel = kits::ads::OverlayPanel::open(std::string("Prefabs/") + overlay, overlay);
        frames(2);
        expectReadable(overlay, {std::string("/") + overlay});
        kits::ads::OverlayPanel::close(panel);
    }
}

TEST_P(ScreenLayout, TheRidingHudAndThePanels) {
    load(1);
    const std::vector<std::string> hud = {"/HeaderCanvas/HeaderUI", "/GamePlayUICanvas/GamePlayUI", "/BikeHud/Riding", "/GetOffCanvas"};
    auto instructions = game::InstructionManager::Instance();
    ASSERT_TRUE(instructions);
    for (int i = 0; i < static_cast<int>(instructions->instructionsText.size()); ++i) {
        if (instructions->instructionsText[i].empty()) continue;
        instructions->ShowSimpleInstrucion(i);
        frames(30);
        expectReadable("riding, instruction " + std::to_string(i), hud);
    }
    auto controls = game::AutoManualController::Instance();
    ASSERT_TRUE(controls);
    controls->BikeControlSelectionPanel();
    frames(30);
    expectReadable("control choice", {"/BikeHud/ControlSelection"});
    // The choice panel has to be closed before the pause button behind it is clicked.
    controls->CloseControlSelPanel();
    frames(10);

    click("/GamePlayUICanvas/GamePlayUI/PauseButton");
    expectReadable("pause", {"/PanelsCanvas/PausePanel"});
    click("/PanelsCanvas/PausePanel/Box/Settings");
    expectReadable("settings", {"/PanelsCanvas/SettingsPanel"});
    click("/PanelsCanvas/SettingsPanel/Box/Back");
    // Settings was opened from the pause panel, so the way back runs through Back and then Resume
    // before the GetOff button can be used.
    click("/PanelsCanvas/PausePanel/Box/Resume");

    click("/GetOffCanvas/GetOff");
    expectReadable("on foot", {"/HeaderCanvas/HeaderUI", "/FpsCanvas"});
    for (const char* panel : {"/WeaponWheel", "/ShopPanel", "/RefuelingMeter/Panel", "/GamePlayUICanvas/GamePlayUI/EngineOilPanel",
                              "/GamePlayUICanvas/GamePlayUI/WrongWay", "/PersistentCanvas/NoInternetPanel", "/PanelsCanvas/LoadingPanel"}) {
        object(panel).setActive(true);
        frames(30);
        expectReadable(panel, {panel});
        object(panel).setActive(false);
        frames(2);
    }

    auto gameplay = game::GamePlayManager::Instance();
    ASSERT_TRUE(gameplay);
    // Failing the mission comes last because it ends the ride that the earlier states need. The
    // six seconds leave time for the panel to appear.
    gameplay->failed();
    seconds(6.0f);
    expectReadable("mission failed", {"/PanelsCanvas/FailedPanel"});
}

TEST_P(ScreenLayout, TheAutoLayoutAndTheSuccessPanel) {
    load(1);
    const std::vector<std::string> hud = {"/HeaderCanvas/HeaderUI", "/GamePlayUICanvas/GamePlayUI", "/BikeHud/Riding", "/GetOffCanvas"};
    auto controls = game::AutoManualController::Instance();
    ASSERT_TRUE(controls);
    controls->BikeAutoConrol();
    frames(10);
    // Examined both before and after the start button, because the set of pressable controls
    // changes with the engine: the brake counts only once it is interactable.
    expectReadable("auto layout, engine off", hud);
    click("/BikeHud/Riding/TouchAuto/EngineStart");
    expectReadable("auto layout, engine on", hud);

    auto gameplay = game::GamePlayManager::Instance();
    ASSERT_TRUE(gameplay);
    gameplay->success();
    seconds(6.0f);
    expectReadable("mission complete", {"/PanelsCanvas/SuccessPanel"});
}

std::string sizeName(const ::testing::TestParamInfo<glm::vec2>& info) {
    // Gives names like 1280x720. GoogleTest accepts only letters, digits and underscores here, and
    // each name must be unique.
    return std::to_string(static_cast<int>(info.param.x)) + "x" + std::to_string(static_cast<int>(info.param.y));
}

// Two screen shapes, each in landscape and in portrait, so every TEST_P above runs four times.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout,
                         ::testing::Values(glm::vec2(1280, 720), glm::vec2(720, 1280), glm::vec2(2340, 1080), glm::vec2(1080, 2340)),
                         sizeName);

}  // namespace

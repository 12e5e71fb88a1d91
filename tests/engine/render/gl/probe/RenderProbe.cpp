// Opens the window host, draws a few frames and writes a screenshot, for the renderer's tests:
//   ks_render_probe scene <scene.json> <out.png> [frames]   a content scene
//   ks_render_probe checks <out.png>                         a scene built here, with known pixels
//   ks_render_probe crowd <out.png>                          300 boxes and a HUD; prints frame figures
//   ks_render_probe sky <out.png>                            the sky gradient and fog, with known pixels
//   ks_render_probe colours <out.png>                        meshes with vertex colours, with known pixels
//   ks_render_probe tiny <scene.json> <out.png>              the scene in a window of one pixel
//   ks_render_probe es                                       builds every shader on an OpenGL ES 3.0 context
// Exit codes: 0 done, 1 screenshot failed, 2 no display, 3 the scene did not load, 4 no OpenGL 3.3,
// 5 no OpenGL ES 3.0 context to try, 6 a shader did not build for ES.
#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimationModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSettingsModule.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlight.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTypes.h"
#include "engine/platform/WindowHost.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::shared_ptr<Material>> g_materials;  // code-made materials live as long as the probe

// Stores the shared_ptr in g_materials before returning, so the material does not depend on the
// returned Ref to stay alive.
Ref<Material> material(Color color, ShaderKind shader) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->shader = shader;
    g_materials.push_back(m);
    return Ref<Material>(m);
}

// Makes a cube centred on `at` by giving the MeshFilter a size and no mesh of its own. An empty
// `look` leaves the renderer's material list empty.
Ref<GameObject> box(const std::string& name, glm::vec3 at, float side, Ref<Material> look, int layer = 0) {
    auto go = GameObject::create(name);
    go->layer = layer;
    go->transform().setPosition(at);
    go->addComponent<MeshFilter>()->size = glm::vec3(side);
    auto r = go->addComponent<MeshRenderer>();
    if (look) r->materials.push_back(look);
    return go;
}

Ref<Camera> camera(const std::string& name, float depth, CameraClearFlags clear, Color background, int mask) {
    auto go = GameObject::create(name);
    auto c = go->addComponent<Camera>();
    c->depth = depth;
    c->clearFlags = clear;
    c->backgroundColor = background;
    c->cullingMask = mask;
    return c;
}

Ref<GameObject> uiElement(const std::string& name, Transform* parent, glm::vec2 position, glm::vec2 size) {
    auto go = GameObject::create(name, parent);
    auto rt = go->addComponent<RectTransform>();
    // Both anchors and the pivot sit at (0, 0), so the position and size given here do not depend
    // on how big the parent is.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return go;
}

// Everything at known places: see the table in GlScreenshotTest.cpp.
void buildChecks() {
    RenderSettings& s = RenderSettings::current();
    s.ambientSkyColor = s.ambientEquatorColor = s.ambientGroundColor = Color::white();
    s.fog = false;
    // Clears bits 5 and 6 and keeps the others. The World camera then skips layer 5 (the green
    // box) and layer 6 (the blue box), and the Overlay camera's mask takes in layer 6 alone.
    const int allButFiveAndSix = ~((1 << 5) | (1 << 6));
    camera("First", -1, CameraClearFlags::SolidColor, Color::yellow(), -1);
    camera("World", 0, CameraClearFlags::SolidColor, Color::black(), allButFiveAndSix);
    camera("Overlay", 1, CameraClearFlags::Depth, Color::black(), 1 << 6);
    // Magenta is kept for what must not show: this camera's background, the inactive box and the
    // box whose renderer is off. A magenta pixel in the screenshot means one of the three was
    // drawn.
    camera("Switched off", 2, CameraClearFlags::SolidColor, {1, 0, 1, 1}, -1)->gameObject().setActive(false);

    box("Red", {-3, 0, 10}, 2, material(Color::red(), ShaderKind::Unlit));
    // Same x and y as the red box but nearer the camera, so the half-transparent white has
    // something opaque behind it to blend with.
    box("Veil", {-3, 0, 8}, 1, material({1, 1, 1, 0.5f}, ShaderKind::Transparent));
    box("Hidden layer", {3, 0, 10}, 2, material(Color::green(), ShaderKind::Unlit), 5);
    box("White", {0, 0, 12}, 2, material(Color::white(), ShaderKind::Lit));
    // Lies behind the white box, at z 14 against 12, so it can appear on top only if the Overlay
    // camera draws it after the depth buffer has been cleared.
    box("Blue over", {0, 0, 14}, 2, material({0, 0, 1, 1}, ShaderKind::Unlit), 6);
    box("Inactive", {0, 2.5f, 10}, 1, material({1, 0, 1, 1}, ShaderKind::Unlit))->setActive(false);
    auto off = box("Renderer off", {-3, -2.5f, 10}, 1, material({1, 0, 1, 1}, ShaderKind::Unlit));
    // Switches off the component and leaves its object active, a different path from the inactive
    // box above.
    off->getComponent<MeshRenderer>()->setEnabled(false);
    auto textured = material(Color::white(), ShaderKind::Unlit);
    textured->mainTexture = "Images/CurrentLevel";
    box("Textured", {0, -2.5f, 10}, 1.6f, textured);
    auto glowing = box("Glowing", {3, -2.5f, 10}, 1.5f, material({0.5f, 0.5f, 0.5f, 1}, ShaderKind::Unlit));
    glowing->addComponent<OutlineHighlight>()->setHighlighted(true);

    auto canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    auto red = uiElement("Red square", &canvas->transform(), {20, 20}, {100, 100});
    red->addComponent<Image>()->color = Color::red();
    auto half = uiElement("Half bar", &canvas->transform(), {200, 20}, {200, 40});
    auto bar = half->addComponent<Image>();
    bar->color = Color::green();
    bar->setFillAmount(0.5f);
    auto label = uiElement("Label", &canvas->transform(), {1000, 640}, {260, 60});
    auto text = label->addComponent<Text>();
    text->text = "HELLO";
    text->fontSize = 40;
    text->color = Color::white();
}

// A camera looking at the horizon through the skybox gradient, with a red box near and one far
// into the fog.
void buildSky() {
    RenderSettings& s = RenderSettings::current();
    s.skybox = material({0.2f, 0.4f, 0.9f, 1}, ShaderKind::Unlit);
    s.fog = true;
    s.fogMode = FogMode::Linear;
    s.fogColor = {0.5f, 0.5f, 0.5f, 1};
    // Linear fog grows from none at 20 to full at 60. The near box, 10 away, should keep its pure
    // red, while the far one at 100 should have turned wholly into the grey fog colour.
    s.fogStartDistance = 20;
    s.fogEndDistance = 60;
    camera("Camera", 0, CameraClearFlags::Skybox, Color::black(), -1);
    box("Near", {-3, -1, 10}, 2, material(Color::red(), ShaderKind::Unlit));
    box("Far", {0, -3, 100}, 4, material(Color::red(), ShaderKind::Unlit));
}

// A flat quad facing the camera (which looks along +z), from `low` to `high` at depth z, each
// corner in `colour`.
void addQuad(Mesh& m, glm::vec2 low, glm::vec2 high, float z, Color colour) {
    // Index of this quad's first corner, taken before its vertices are appended, so several quads
    // can share one mesh. For the second quad k is 4 and its indices are 4, 5, 6 and 4, 6, 7.
    const auto k = static_cast<std::uint32_t>(m.vertices.size());
    const glm::vec3 n{0, 0, -1};
    m.vertices.push_back({{low.x, low.y, z}, n, {0, 0}});
    m.vertices.push_back({{low.x, high.y, z}, n, {0, 1}});
    m.vertices.push_back({{high.x, high.y, z}, n, {1, 1}});
    m.vertices.push_back({{high.x, low.y, z}, n, {1, 0}});
    // One colour per vertex, which keeps `colors` the same length as `vertices` however many quads
    // are added.
    for (int i = 0; i < 4; ++i) m.colors.push_back(colour);
    for (std::uint32_t i : {k, k + 1, k + 2, k, k + 2, k + 3}) m.indices.push_back(i);
}

Ref<GameObject> meshObject(const std::string& name, std::shared_ptr<Mesh> mesh, Ref<Material> look) {
    auto go = GameObject::create(name);
    // Must come before the next line, which moves the pointer away and leaves `mesh` empty.
    mesh->markChanged();
    go->addComponent<MeshFilter>()->setMesh(std::move(mesh));
    go->addComponent<MeshRenderer>()->materials.push_back(look);
    return go;
}

// Vertex colours at known places: see the table in GlScreenshotTest.cpp.
void buildColours() {
    RenderSettings& s = RenderSettings::current();
    s.ambientSkyColor = s.ambientEquatorColor = s.ambientGroundColor = Color::white();
    s.fog = false;
    camera("Camera", 0, CameraClearFlags::SolidColor, Color::black(), -1);

    // The two quads meet at x = -3 but have their own vertices there, so the colour changes
    // sharply from red to green instead of fading across the edge.
    auto painted = std::make_shared<Mesh>();
    addQuad(*painted, {-5, -1}, {-3, 1}, 10, Color::red());
    addQuad(*painted, {-3, -1}, {-1, 1}, 10, Color::green());
    meshObject("Painted", painted, material(Color::white(), ShaderKind::Unlit));

    auto tinted = std::make_shared<Mesh>();
    // Vertex colour (1, 0.5, 1) times material colour (0.5, 1, 1) is (0.5, 0.5, 1). That differs
    // from either one alone, so the picture tells whether both were applied.
    addQuad(*tinted, {1, 1}, {3, 3}, 10, {1, 0.5f, 1, 1});
    meshObject("Tinted", tinted, material({0.5f, 1, 1, 1}, ShaderKind::Unlit));

    auto wall = std::make_shared<Mesh>();
    // A white backdrop one unit behind the marks. Seen from the origin its lower edge, -3.3 / 11,
    // lines up with the marks' -3 / 10, and its upper edge matches in the same way. To the right
    // it reaches 5.5 / 11 = 0.5 against their 4 / 10 = 0.4, which leaves a strip of bare white for
    // comparison.
    addQuad(*wall, {0, -3.3f}, {5.5f, -1.1f}, 11, Color::white());
    meshObject("White wall", wall, material(Color::white(), ShaderKind::Unlit));
    auto marks = std::make_shared<Mesh>();
    // Black whose opacity comes from the vertex alpha alone, as the material is opaque white.
    // Blended over the wall, 0.5 leaves mid grey and 0.25 leaves three quarters of the white.
    addQuad(*marks, {0, -3}, {2, -1}, 10, {0, 0, 0, 0.5f});
    addQuad(*marks, {2, -3}, {4, -1}, 10, {0, 0, 0, 0.25f});
    meshObject("Marks", marks, material(Color::white(), ShaderKind::Transparent));
}

void buildCrowd() {
    auto cam = camera("Camera", 0, CameraClearFlags::SolidColor, {0.5f, 0.6f, 0.8f, 1}, -1);
    cam->transform().setPosition({0, 12, -25});
    cam->transform().setEulerAngles({25, 0, 0});
    auto sun = GameObject::create("Sun");
    auto light = sun->addComponent<Light>();
    light->type = LightType::Directional;
    sun->transform().setEulerAngles({50, -30, 0});
    auto ground = GameObject::create("Ground");
    auto plane = ground->addComponent<MeshFilter>();
    plane->shape = MeshShape::Plane;
    plane->size = {100, 0, 100};
    ground->addComponent<MeshRenderer>();
    const Ref<Material> looks[] = {material({0.8f, 0.3f, 0.2f, 1}, ShaderKind::Lit),
                                   material({0.2f, 0.5f, 0.8f, 1}, ShaderKind::Lit)};
    for (int i = 0; i < 300; ++i) {
        // Twenty boxes to a row and fifteen rows: x runs from -19 to 19 in steps of 2, z from 0 to
        // 35 in steps of 2.5. Box 21, for example, lands at x -17, z 2.5. A height of 0.5 rests a
        // box of side 1 on the plane y = 0.
        const glm::vec3 at{static_cast<float>(i % 20) * 2.0f - 19.0f, 0.5f, static_cast<float>(i / 20) * 2.5f};
        // Just two materials are shared by the 300 boxes. A row has an even number of boxes, so
        // the colours alternate by column.
        box("Box " + std::to_string(i), at, 1, looks[i % 2]);
    }
    auto canvas = GameObject::create("HUD");
    canvas->addComponent<Canvas>();
    for (int i = 0; i < 12; ++i) {
        // Panels 90 wide at a pitch of 100 leave gaps of 10; the twelfth starts at 1120 and ends
        // at 1210.
        const glm::vec2 at{20.0f + 100.0f * static_cast<float>(i), 620};
        auto panel = uiElement("Panel " + std::to_string(i), &canvas->transform(), at, {90, 80});
        panel->addComponent<Image>()->color = {0.1f, 0.1f, 0.1f, 0.6f};
        // Placed relative to its panel: 80 by 70 at (5, 5) inside 90 by 80 leaves a margin of 5 on
        // each side.
        auto label = uiElement("Label " + std::to_string(i), &panel->transform(), {5, 5}, {80, 70});
        auto text = label->addComponent<Text>();
        text->text = "Speed " + std::to_string(i * 10);
        text->fontSize = 18;
    }
}

// The renderer's passes on an ES 3.0 context, as on a phone: their shaders must build there too.
int buildForEs() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 2;
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("es", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        // The error text is printed before the clean-up, since later SDL calls may replace it.
        std::printf("no OpenGL ES 3.0 context: %s\n", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return 5;
    }
    std::printf("%s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    bool ok = false;
    {
        // The inner block ends the passes' lives while the context is still current, so GL calls
        // made by their destructors have a context to work on.
        GlScenePass scene;
        GlParticlePass particles;
        GlUiPass ui;
        // Stops at the first pass that fails, so later ones are not tried and exit code 6 does not
        // tell which pass it was.
        ok = scene.init() && particles.init() && ui.init();
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return ok ? 0 : 6;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    // Handled before the engine and its window are set up, because this mode brings up SDL and a
    // context of its own.
    if (mode == "es") return buildForEs();
    const bool scene = (mode == "scene" || mode == "tiny") && argc >= 4;
    if (!scene && !((mode == "checks" || mode == "crowd" || mode == "sky" || mode == "colours") && argc >= 3)) {
        std::fprintf(stderr,
                     "usage: ks_render_probe scene|tiny <scene.json> <out.png> [frames] | checks|crowd|sky|colours <out.png> | es\n");
        // 64 is the usual EX_USAGE code and stays clear of the probe's own codes 0 to 6.
        return 64;
    }
    registerRenderComponents();
    registerUiTypes();
    registerAnimTypes();
    // The host outlives the engine: the renderer frees its GPU objects while the context exists.
    WindowHost host;
    WindowOptions options;
    if (mode == "tiny") options.size = {1, 1};
    // Tells a window that opened without the needed OpenGL version (4) from other failures to open
    // one (2), so a caller can treat the two differently.
    if (!host.open(options)) return host.failure() == WindowHost::Failure::NoOpenGL33 ? 4 : 2;
    EngineSettings settings;
    settings.assetsDir = KICKSTAND_ASSETS_DIR;
    Engine engine(settings);
    registerRenderAssets(engine.resources());
    engine.addModule(std::make_unique<RenderSettingsModule>());
    engine.addModule(std::make_unique<AnimationModule>());
    // The engine takes ownership of each module; this reference and the renderer's below are valid
    // only as long as the engine lives.
    auto& ui = engine.addModule(std::make_unique<UiSystem>());
    auto& renderer = engine.addModule(std::make_unique<GlRenderer>(host));

    // Loaded after the modules are added, as are the scenes built in code below. Returning here
    // still destroys the engine first and the host after it.
    if (scene && !engine.loadSceneNow(argv[2])) return 3;
    if (mode == "checks") buildChecks();
    if (mode == "crowd") buildCrowd();
    if (mode == "sky") buildSky();
    if (mode == "colours") buildColours();
    // Ten frames unless a scene mode gives a count. atoi turns text that is no number into 0, and
    // max lifts that or a negative count to 1, so at least one frame is drawn before the
    // screenshot.
    const int frames = scene && argc >= 5 ? std::max(1, std::atoi(argv[4])) : 10;
    for (int i = 0; i < frames; ++i) {
        host.pollEvents(engine.input());
        // Set again after each round of events and before the frame, so the UI works with the
        // window's present size, 1 by 1 in tiny mode.
        ui.setScreenSize(glm::vec2(host.size()));
        // A fixed step instead of measured time: ten frames advance the engine by a sixth of a
        // second however slowly the machine draws.
        engine.frame(1.0 / 60.0);
        host.swap();
    }
    const GlFrameStats& f = renderer.lastFrame();
    // Figures for the last frame only, printed before the screenshot so they are there even when
    // it fails.
    std::printf("{\"cameras\": %d, \"drawCalls\": %d, \"instances\": %d, \"shadowCasters\": %d, \"meshes\": %zu}\n", f.cameras,
                f.drawCalls, f.instances, f.shadowCasters, renderer.meshCount());
    // Scene modes hold the scene's path in argv[2], which moves the output path to argv[3].
    return host.screenshot(scene ? argv[3] : argv[2]) ? 0 : 1;
}

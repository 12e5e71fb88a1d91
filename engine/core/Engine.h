#pragma once
#include "engine/core/AsyncOperation.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;
class Transform;
class PreferenceStore;
class Resources;
class SceneCache;
class SceneFileReader;

struct EngineSettings {
    std::filesystem::path assetsDir = "assets";
    // Scene index → file relative to assetsDir.
    std::vector<std::string> buildTable = {"scenes/MainMenu.json", "scenes/Gameplay.json"};
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.333f;
    // Headless runs: the frame after an asynchronous load was asked for waits for the file to be
    // read and the next one creates the scene, so a load takes two frames however busy the
    // machine and a seeded run repeats to the bit. Otherwise (a window) frames go on drawing the
    // loading screen until the file has been read.
    bool waitForSceneFiles = false;
};

// The running game: the loaded scene and the surviving objects, the clock, the frame, routines,
// scheduled calls, input, the preference store and the modules. One is current at a time; the
// static accessors of Time, Input, Prefs and GameObject read the current one.
class Engine {
public:
    explicit Engine(EngineSettings settings = {}, std::unique_ptr<PreferenceStore> prefs = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    // ---- frame ----
    // Runs one frame of `realDt` seconds of real time (see the frame order in DESIGN.md).
    void frame(double realDt);
    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }

    // ---- modules ----
    template <class T>
    T& addModule(std::unique_ptr<T> m) {
        T& ref = *m;
        modules_.push_back({&typeid(T), std::move(m)});
        return ref;
    }
    // Asked for many times a step (the physics world, the screen size): the type's own record is
    // found by address, which spares comparing type names, before the full comparison.
    template <class T>
    T* module() const {
        for (const auto& e : modules_)
            if (e.type == &typeid(T)) return static_cast<T*>(e.module.get());
        for (const auto& e : modules_)
            if (*e.type == typeid(T)) return static_cast<T*>(e.module.get());
        return nullptr;
    }

    // ---- scenes ----
    // Takes effect at the start of the next frame.
    void loadScene(int index);
    void loadScene(const std::string& nameOrFile);
    std::shared_ptr<AsyncOperation> loadSceneAsync(int index);
    // Loads a scene file now (tests and tools); returns false and logs the errors when it has any.
    bool loadSceneNow(const std::filesystem::path& file, int buildIndex = -1);
    bool loading() const { return pendingLoad_ != nullptr; }
    const Scene& activeScene() const { return scene_; }
    const Scene& survivors() const { return survivors_; }
    void markSurvivor(GameObject& root);
    const EngineSettings& settings() const { return settings_; }
    const nlohmann::json& sceneSettings() const;

    // ---- objects ----
    // Roots of the loaded scene, then the survivors.
    std::vector<GameObject*> roots() const;
    std::shared_ptr<GameObject> newObject(std::string name, Transform* parent);
    // Adds fully built trees (parent null: roots of the active scene) and wakes them. All of them
    // are findable before the first of them wakes.
    void adopt(const std::shared_ptr<GameObject>& root, Transform* parent);
    void adopt(const std::vector<std::shared_ptr<GameObject>>& roots, Transform* parent);
    void destroy(Object& object, float delay);
    void componentAdded(Component& c);
    void activationChanged(GameObject& root, bool nowActive);
    void enabledChanged(Component& c);

    // ---- routines and scheduled calls ----
    RoutineHandle startRoutine(Component& owner, Routine routine);
    void stopRoutine(const RoutineHandle& h);
    void stopRoutinesOf(const Component& owner);
    void scheduleInvoke(Component& c, const std::string& method, float delay, float rate);
    void cancelInvoke(const Component& c, const std::string* method);
    bool isInvoking(const Component& c, const std::string& method) const;
    // Where a running routine registers its wait (called by the awaitables).
    static void suspendCurrent(Routine::Handle h, WaitKind kind, double until, std::function<bool()> cond,
                               std::shared_ptr<RoutineState> awaited);

    // ---- the callback boundary ----
    // Runs a callback of a component; an exception is logged with the object path and the
    // component type, and the frame goes on.
    template <class F>
    void guarded(const Component* c, const char* what, F&& f);
    void reportFailure(const Component* c, const char* what, const char* message);

    // ---- clock ----
    struct Clock {
        double time = 0, unscaledTime = 0, realtime = 0, levelLoadTime = 0, fixedTime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
        std::uint64_t frameCount = 0;
        bool inFixedStep = false;
    };
    const Clock& clock() const { return clock_; }
    void setTimeScale(float s);

    Input& input() { return input_; }
    PreferenceStore& prefs() { return *prefs_; }
    Resources& resources() { return *resources_; }

private:
    struct ModuleEntry {
        const std::type_info* type;
        std::unique_ptr<EngineModule> module;
    };
    struct Invoke {
        Ref<Component> target;
        std::string method;
        double due = 0;
        float rate = -1;
        bool cancelled = false;
    };
    struct PendingDestroy {
        std::weak_ptr<Object> object;
        double due = 0;
    };
    struct PendingLoad;

    void applyPendingLoad();
    void unloadScene();
    // `doc` is `text` parsed, or null when it is the text of the scene's template.
    bool buildScene(const std::shared_ptr<const std::string>& text, const nlohmann::json* doc, const std::string& file,
                    int buildIndex);
    void runStarts();
    void runPhysicsSteps();
    void resumeRoutines(bool physicsPhase);
    void resume(const std::shared_ptr<RoutineState>& r);
    void runInvokes();
    void removeDestroyed();
    void destroyNow(GameObject& go);
    void destroyComponentNow(Component& c);
    void wakeTree(GameObject& go);
    void callEnable(Component& c);
    void callDisable(Component& c);
    void detachFromParentOrScene(GameObject& go);
    enum CallList { kFixedUpdateList, kUpdateList, kLateUpdateList, kCallLists };
    void compactLive();
    void addLive(Component* c);
    void forgetLive(const std::vector<Component*>& gone);
    template <class F>
    void runLive(CallList list, unsigned char idleBit, const char* what, F&& call);

    EngineSettings settings_;
    Clock clock_;
    double physicsAccumulator_ = 0;
    Input input_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<SceneCache> sceneCache_;
    std::vector<ModuleEntry> modules_;
    Scene scene_;
    std::string sceneFile_;  // the file the loaded scene came from
    Scene survivors_;
    std::unique_ptr<nlohmann::json> sceneSettings_;
    // Every live component in creation order (null entries wait for compaction).
    std::vector<Component*> live_;
    // Per frame callback, the started live components in creation order: most of a scene never
    // starts (inactive panels, missions not played), and the frame need not step over them. A
    // component leaves a list once its base callback shows that it has none of its own.
    std::array<std::vector<Component*>, kCallLists> calls_;
    bool liveDirty_ = false;
    bool callsStale_ = false;  // a live component started since the call lists were drawn up
    void drawUpCalls();
    std::vector<Ref<Component>> startQueue_;
    std::uint64_t physicsStepCount_ = 0;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::uint64_t nextRoutineId_ = 1;
    std::vector<Invoke> invokes_;
    std::vector<PendingDestroy> destroyQueue_;
    std::unique_ptr<PendingLoad> pendingLoad_;
    bool quitRequested_ = false;
    Engine* previous_ = nullptr;
};

template <class F>
void Engine::guarded(const Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        reportFailure(c, what, e.what());
    } catch (...) {
        reportFailure(c, what, "unknown exception");
    }
}

}  // namespace engine

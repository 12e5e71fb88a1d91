/*
 * Drives the game frame by frame: the clock, a waiting scene load, starts, physics steps, updates,
 * calls by name, routines, late updates and drawing, in that order, with queued destruction after
 * them. Components enter live_ when their tree is adopted or when they are added, and the call
 * lists are drawn from live_ once starts have run. Removal only nulls entries in these lists, and
 * compactLive closes the gaps later. Scene loads, starts, destruction and routine waits are kept
 * as requests until their turn in the frame. g_current names the engine that components reach
 * through current().
 */
#include "engine/core/Engine.h"

#include "engine/content/SceneBuilder.h"
#include "engine/content/SceneCache.h"
#include "engine/content/TypeInfo.h"
#include "engine/content/ValueReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneFileReader.h"
#include "engine/prefs/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_set>

namespace engine {
namespace {

Engine* g_current = nullptr;
// Frame times in headless runs are sums of 1/60; a wait due "now" must not miss by a rounding error.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

// One requested load; a later request replaces it. reader exists only for an asynchronous load,
// and fileRead says that read is already filled, so applyPendingLoad does not read the file a
// second time.
struct Engine::PendingLoad {
    int buildIndex = -1;
    std::string file;
    std::shared_ptr<AsyncOperation> operation;
    std::unique_ptr<SceneFileReader> reader;
    SceneFileReader::Read read;
    bool fileRead = false;
};

Engine::Engine(EngineSettings settings, std::unique_ptr<PreferenceStore> prefs)
    : settings_(std::move(settings)), prefs_(std::move(prefs)) {
    if (!prefs_) prefs_ = std::make_unique<PreferenceStore>();
    resources_ = std::make_unique<Resources>(settings_.assetsDir);
    sceneCache_ = std::make_unique<SceneCache>();
    sceneSettings_ = std::make_unique<nlohmann::json>(nlohmann::json::object());
    scene_.name = "Untitled";
    survivors_.name = "DontDestroyOnLoad";
    // Engines nest: the destructor puts this one back, so they have to be destroyed in the reverse
    // order of their creation.
    previous_ = g_current;
    g_current = this;
    GameObject::sceneReshaped();
    SceneBuilder::registerCoreTypes();
}

Engine::~Engine() {
    for (auto* roots : {&scene_.roots_, &survivors_.roots_}) {
        auto copy = *roots;
        for (auto& r : copy) destroyNow(*r);
    }
    // Objects go before this point, so their onDestroy still finds the modules, the preferences
    // and a current engine, and flush comes after whatever they stored.
    routines_.clear();
    modules_.clear();
    prefs_->flush();
    g_current = previous_;
    GameObject::sceneReshaped();
}

Engine& Engine::current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::currentOrNull() { return g_current; }

const nlohmann::json& Engine::sceneSettings() const { return *sceneSettings_; }

// ---------------------------------------------------------------- frame

void Engine::frame(double realDt) {
    Engine* outer = g_current;
    g_current = this;
    ++clock_.frameCount;
    // A long frame is cut for the game but not for realtime: with realDt 0.5, a maximum of 0.1 and
    // timeScale 0.5, unscaledTime grows by 0.1, time by 0.05 and realtime by 0.5.
    clock_.unscaledDeltaTime = static_cast<float>(std::min(realDt, static_cast<double>(settings_.maximumDeltaTime)));
    clock_.deltaTime = clock_.unscaledDeltaTime * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.unscaledTime += clock_.unscaledDeltaTime;
    clock_.realtime += realDt;

    input_.beginFrame(clock_.frameCount, clock_.unscaledDeltaTime);
    // Comes before runStarts, so enabled components of a scene created here get start and their
    // first update in this same frame.
    applyPendingLoad();
    runStarts();
    runPhysicsSteps();
    runLive(kUpdateList, Component::kIdleUpdate, "update", [](Component& c) { c.update(); });
    runInvokes();
    resumeRoutines(false);
    for (auto& m : modules_) m.module->animate(clock_.deltaTime, clock_.unscaledDeltaTime);
    runLive(kLateUpdateList, Component::kIdleLateUpdate, "lateUpdate", [](Component& c) { c.lateUpdate(); });
    for (auto& m : modules_) m.module->draw();
    // destroy() only queues, so a component destroyed in update still gets its lateUpdate before
    // it goes here.
    removeDestroyed();
    prefs_->flushInBackground();
    for (auto& m : modules_) m.module->endOfFrame();
    g_current = outer;
}

// The base version of each callback sets idleBit, so a component without its own is called once
// and then dropped from the list. An override that calls the base version sets the bit as well and
// is dropped the same way.
template <class F>
void Engine::runLive(CallList which, unsigned char idleBit, const char* what, F&& call) {
    auto& list = calls_[which];
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
        guarded(c, what, [&] { call(*c); });
        // Destroyed during its call, the entry is null already.
        if (list[i] != c || !(c->idle_ & idleBit)) continue;
        list[i] = nullptr;
        liveDirty_ = true;
    }
}

void Engine::runStarts() {
    // A start may create or enable components, which queue their own starts; looping until the
    // queue is empty runs those in the same frame.
    while (!startQueue_.empty()) {
        auto queue = std::move(startQueue_);
        startQueue_.clear();
        for (auto& ref : queue) {
            Component* c = ref.get();
            if (!c) continue;
            // Cleared before the test below, so a component switched off before its start can be
            // queued again by the next callEnable.
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            callsStale_ = true;
            guarded(c, "start", [&] { c->start(); });
        }
    }
    drawUpCalls();
}

void Engine::drawUpCalls() {
    // Redrawn only when callsStale_ is set, in the order of live_, which is the order of adding.
    // Idle bits outlast the redraw, so a dropped component does not come back.
    if (!callsStale_) return;
    callsStale_ = false;
    static constexpr unsigned char idleBits[kCallLists] = {Component::kIdleFixedUpdate, Component::kIdleUpdate,
                                                          Component::kIdleLateUpdate};
    for (int which = 0; which < kCallLists; ++which) {
        auto& list = calls_[which];
        list.clear();
        for (Component* c : live_)
            if (c && c->started_ && !(c->idle_ & idleBits[which])) list.push_back(c);
    }
}

void Engine::runPhysicsSteps() {
    // Time left over is carried to the next frame: with a step of 0.02 and a deltaTime of 0.05 two
    // steps run and 0.01 remains. A sum short by a rounding error still counts as a full step
    // through kTimeEpsilon.
    physicsAccumulator_ += clock_.deltaTime;
    const double step = settings_.fixedDeltaTime;
    while (physicsAccumulator_ + kTimeEpsilon >= step) {
        physicsAccumulator_ -= step;
        clock_.inFixedStep = true;
        clock_.fixedTime += step;
        ++physicsStepCount_;
        runLive(kFixedUpdateList, Component::kIdleFixedUpdate, "fixedUpdate", [](Component& c) { c.fixedUpdate(); });
        resumeRoutines(true);
        for (auto& m : modules_) m.module->physicsStep(settings_.fixedDeltaTime);
        clock_.inFixedStep = false;
    }
}

void Engine::setTimeScale(float s) { clock_.timeScale = std::max(0.0f, s); }

void Engine::reportFailure(const Component* c, const char* what, const char* message) {
    logError("{} failed in {}: {}", c ? c->describe() : std::string("(engine)"), what, message);
}

// ---------------------------------------------------------------- objects

std::vector<GameObject*> Engine::roots() const {
    std::vector<GameObject*> out;
    out.reserve(scene_.roots_.size() + survivors_.roots_.size());
    for (const auto& r : scene_.roots_) out.push_back(r.get());
    for (const auto& r : survivors_.roots_) out.push_back(r.get());
    return out;
}

std::shared_ptr<GameObject> Engine::newObject(std::string name, Transform* parent) {
    auto go = std::make_shared<GameObject>(std::move(name));
    adopt(go, parent);
    return go;
}

void Engine::adopt(const std::shared_ptr<GameObject>& root, Transform* parent) { adopt(std::vector{root}, parent); }

void Engine::adopt(const std::vector<std::shared_ptr<GameObject>>& roots, Transform* parent) {
    // Works in two passes: every root is registered, placed and given its active state before the
    // first one wakes, so an awake in the first tree meets the last one already in place. Without
    // a parent, nothing above the roots holds them inactive.
    const bool parentActive = parent ? parent->gameObject().activeInHierarchy() : true;
    for (const auto& root : roots) {
        root->setLiveRecursive();
        std::vector<Component*> comps;
        root->collectComponents(comps, true);
        for (Component* c : comps) addLive(c);
        GameObject::reparent(*root, parent, false);
        root->refreshActiveSilently(parentActive);
    }
    for (const auto& root : roots) wakeTree(*root);
}

void Engine::wakeTree(GameObject& go) {
    // An inactive object ends the walk for its whole subtree; its awake waits for
    // activationChanged. Parents wake before their children, and the child list is copied because
    // callbacks may change it.
    if (!go.activeInHierarchy() || go.destroyed()) return;
    activationChanged(go, true);
    auto children = go.transform().children();
    for (Transform* c : children) wakeTree(c->gameObject());
}

void Engine::componentAdded(Component& c) {
    addLive(&c);
    if (c.owner_->activeInHierarchy()) {
        c.awoken_ = true;
        guarded(&c, "awake", [&] { c.awake(); });
        // awake may have switched the component off and on, which already called onEnable through
        // enabledChanged; enabledCalled_ keeps it from running twice.
        if (c.isActiveAndEnabled() && !c.enabledCalled_) callEnable(c);
    }
}

void Engine::activationChanged(GameObject& go, bool nowActive) {
    auto comps = go.components_;
    for (auto& c : comps) {
        if (c->destroyed()) continue;
        if (nowActive) {
            if (!go.activeInHierarchy()) return;  // an awake turned it off again
            if (!c->awoken_) {
                c->awoken_ = true;
                guarded(c.get(), "awake", [&] { c->awake(); });
            }
            if (c->isActiveAndEnabled() && !c->enabledCalled_) callEnable(*c);
        } else {
            if (c->enabledCalled_) callDisable(*c);
            // Deactivating the object stops its routines; switching off a single component, in
            // enabledChanged, leaves them running.
            stopRoutinesOf(*c);
        }
    }
}

void Engine::enabledChanged(Component& c) {
    if (c.isActiveAndEnabled()) {
        if (!c.enabledCalled_) callEnable(c);
    } else if (c.enabledCalled_) {
        callDisable(c);
    }
}

void Engine::callEnable(Component& c) {
    // Set before the callback, so that an onEnable which switches the component off again gets its
    // onDisable.
    c.enabledCalled_ = true;
    guarded(&c, "onEnable", [&] { c.onEnable(); });
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(refOf(&c));
    }
}

void Engine::callDisable(Component& c) {
    c.enabledCalled_ = false;
    guarded(&c, "onDisable", [&] { c.onDisable(); });
}

void Engine::markSurvivor(GameObject& root) {
    if (root.scene_ == &survivors_) return;
    auto& from = root.scene_ ? root.scene_->roots_ : scene_.roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &root; });
    if (it == from.end()) return;
    survivors_.roots_.push_back(*it);
    from.erase(it);
    GameObject::sceneReshaped();
    root.setSceneRecursive(&survivors_);
}

void Engine::destroy(Object& object, float delay) {
    if (object.destroyed()) return;
    if (dynamic_cast<Transform*>(&object)) {
        logError("A Transform cannot be destroyed; destroy its object instead ({})",
                 static_cast<Transform&>(object).gameObject().path());
        return;
    }
    if (auto* c = dynamic_cast<Component*>(&object)) c->destroyQueued_ = true;
    // The delay runs on scaled time, so at timeScale 0.5 a delay of 1 lasts two unscaled seconds,
    // and a negative one counts as 0. The weak pointer lets an object that is gone by then be
    // skipped.
    destroyQueue_.push_back({object.weak_from_this(), clock_.time + std::max(0.0f, delay)});
}

void Engine::removeDestroyed() {
    bool again = true;
    while (again) {
        again = false;
        // An onDestroy may queue more, so each round takes the queue away first and starts a new
        // one. Entries not yet due go back into it: with time at 4.9, one due at 5.0 waits for a
        // later frame.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& d : queue) {
            auto obj = d.object.lock();
            if (!obj || obj->destroyed()) continue;
            if (d.due > clock_.time + kTimeEpsilon) {
                destroyQueue_.push_back(d);
                continue;
            }
            again = true;
            if (auto* go = dynamic_cast<GameObject*>(obj.get())) destroyNow(*go);
            else if (auto* c = dynamic_cast<Component*>(obj.get())) destroyComponentNow(*c);
        }
        if (!again) break;
        // Anything destroyed by an onDestroy goes in this frame too, if it is due.
        again = std::any_of(destroyQueue_.begin(), destroyQueue_.end(), [&](const PendingDestroy& d) {
            auto o = d.object.lock();
            return o && !o->destroyed() && d.due <= clock_.time + kTimeEpsilon;
        });
    }
    compactLive();
}

void Engine::destroyComponentNow(Component& c) {
    auto keep = c.shared_from_this();
    if (c.enabledCalled_) callDisable(c);
    stopRoutinesOf(c);
    // A component that never woke gets no onDestroy. The mark comes after the callback, so while
    // it runs the component does not yet count as destroyed.
    if (c.awoken_) guarded(&c, "onDestroy", [&] { c.onDestroy(); });
    c.markDestroyed();
    forgetLive({&c});
    if (c.owner_) c.owner_->reshaped();
    if (c.owner_) {
        auto& comps = c.owner_->components_;
        comps.erase(std::remove_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == &c; }), comps.end());
    }
}

void Engine::destroyNow(GameObject& go) {
    if (go.destroyed()) return;
    auto keep = std::static_pointer_cast<GameObject>(go.shared_from_this());
    std::vector<Component*> comps;
    go.collectComponents(comps, true);
    for (Component* c : comps)
        if (c->enabledCalled_) callDisable(*c);
    for (Component* c : comps) {
        stopRoutinesOf(*c);
        if (c->awoken_) guarded(c, "onDestroy", [&] { c->onDestroy(); });
    }
    std::vector<GameObject*> objects;
    std::vector<Transform*> stack{&go.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        objects.push_back(&t->gameObject());
        for (Transform* ch : t->children()) stack.push_back(ch);
    }
    for (Component* c : comps) c->markDestroyed();
    for (GameObject* o : objects) {
        o->markDestroyed();
        o->activeInHierarchy_ = false;
    }
    forgetLive(comps);
    // Last, because the parent or scene may hold the only other owner; keep carries the object to
    // the end of the call.
    detachFromParentOrScene(go);
}

void Engine::detachFromParentOrScene(GameObject& go) {
    go.reshaped();
    Transform* parent = go.transform_->parent_;
    if (parent) {
        auto& kids = parent->children_;
        kids.erase(std::remove(kids.begin(), kids.end(), go.transform_), kids.end());
        auto& owned = parent->gameObject().owned_;
        owned.erase(std::remove_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == &go; }), owned.end());
        go.transform_->parent_ = nullptr;
        return;
    }
    for (Scene* s : {&scene_, &survivors_}) {
        auto& roots = s->roots_;
        roots.erase(std::remove_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == &go; }), roots.end());
    }
}

void Engine::compactLive() {
    if (!liveDirty_) return;
    live_.erase(std::remove(live_.begin(), live_.end(), nullptr), live_.end());
    for (auto& list : calls_) list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    liveDirty_ = false;
}

void Engine::addLive(Component* c) {
    live_.push_back(c);
    // A component not started yet joins the lists after runStarts; one already started needs them
    // redrawn.
    if (c->started_) callsStale_ = true;
}

// One pass per list however many go: a scene's worth of components leaves at once.
void Engine::forgetLive(const std::vector<Component*>& gone) {
    if (gone.empty()) return;
    const std::unordered_set<const Component*> set(gone.begin(), gone.end());
    for (Component*& c : live_)
        if (c && set.contains(c)) c = nullptr;
    for (auto& list : calls_)
        for (Component*& c : list)
            if (c && set.contains(c)) c = nullptr;
    liveDirty_ = true;
}

// ---------------------------------------------------------------- scenes

void Engine::loadScene(int index) {
    if (index < 0 || index >= static_cast<int>(settings_.buildTable.size())) {
        logError("Scene {} is not in the build table", index);
        return;
    }
    // Nothing loads yet: applyPendingLoad picks this up near the start of a frame, so the caller
    // finishes in the old scene. A request already waiting is replaced.
    pendingLoad_ = std::make_unique<PendingLoad>();
    pendingLoad_->buildIndex = index;
    pendingLoad_->file = (settings_.assetsDir / settings_.buildTable[static_cast<std::size_t>(index)]).string();
}

void Engine::loadScene(const std::string& nameOrFile) {
    for (std::size_t i = 0; i < settings_.buildTable.size(); ++i) {
        const std::string& f = settings_.buildTable[i];
        if (f == nameOrFile || std::filesystem::path(f).stem() == nameOrFile) {
            loadScene(static_cast<int>(i));
            return;
        }
    }
    // A scene started from a file outside the table (a test track) can still load itself again.
    if (!sceneFile_.empty() && nameOrFile == scene_.name) {
        pendingLoad_ = std::make_unique<PendingLoad>();
        pendingLoad_->buildIndex = scene_.buildIndex;
        pendingLoad_->file = sceneFile_;
        return;
    }
    logError("Scene \"{}\" is not in the build table", nameOrFile);
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(int index) {
    auto op = std::make_shared<AsyncOperation>();
    loadScene(index);
    if (!pendingLoad_ || pendingLoad_->buildIndex != index) {
        // A refused index hands back an operation already finished, so a caller waiting for isDone
        // does not wait for ever.
        op->progress_ = 1.0f;
        op->done_ = true;
        return op;
    }
    pendingLoad_->operation = op;
    pendingLoad_->reader = std::make_unique<SceneFileReader>(pendingLoad_->file, op, sceneCache_->knownText(pendingLoad_->file));
    return op;
}

void Engine::applyPendingLoad() {
    if (!pendingLoad_) return;
    PendingLoad& pending = *pendingLoad_;
    if (pending.reader) {
        // Without waitForSceneFiles, frames go on until the file is read. With it the result is
        // asked for here at once and the scene appears one frame later, so the count of frames
        // does not hang on the disk's speed.
        if (!pending.reader->finished() && !settings_.waitForSceneFiles) return;
        pending.read = pending.reader->take();
        pending.reader.reset();
        pending.fileRead = true;
        // The frame that waited for the file shows it read; the next one creates the scene.
        if (settings_.waitForSceneFiles) return;
    }
    if (!pending.fileRead) pending.read = SceneFileReader::read(pending.file, sceneCache_->knownText(pending.file));
    // Taken out of pendingLoad_ before building, so an awake in the new scene can request another
    // load without freeing the one in use.
    auto load = std::move(pendingLoad_);
    const SceneFileReader::Read& read = load->read;
    bool ok = read.text && buildScene(read.text, read.doc.get(), load->file, load->buildIndex);
    if (load->operation) {
        load->operation->progress_ = 1.0f;
        load->operation->done_ = true;
    }
    if (!ok) logError("Scene {} did not load", load->file);
}

bool Engine::loadSceneNow(const std::filesystem::path& file, int buildIndex) {
    const SceneFileReader::Read read = SceneFileReader::read(file.string(), sceneCache_->knownText(file.string()));
    return read.text && buildScene(read.text, read.doc.get(), file.string(), buildIndex);
}

bool Engine::buildScene(const std::shared_ptr<const std::string>& text, const nlohmann::json* doc, const std::string& file,
                        int buildIndex) {
    // Built before the old scene is touched: when this fails, the running scene stays as it was.
    auto built = sceneCache_->load(file, text, doc);
    if (!built) return false;
    prefs_->flush();
    unloadScene();
    scene_.buildIndex = buildIndex;
    scene_.name = std::filesystem::path(file).stem().string();
    sceneFile_ = file;
    *sceneSettings_ = *built->settings;
    clock_.levelLoadTime = clock_.time;
    for (auto& m : modules_) m.module->onSceneLoaded(*sceneSettings_);
    adopt(built->roots, nullptr);
    return true;
}

void Engine::unloadScene() {
    auto roots = scene_.roots_;
    for (auto& r : roots) destroyNow(*r);
    scene_.roots_.clear();
    compactLive();
    for (auto& m : modules_) m.module->onSceneUnloaded();
}

// ---------------------------------------------------------------- routines

namespace {
std::vector<RoutineState*> g_running;
}

RoutineHandle Engine::startRoutine(Component& owner, Routine routine) {
    // release() hands over the coroutine frame, so each path from here on must destroy it or leave
    // it in a RoutineState that will.
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!owner.gameObject().activeInHierarchy()) {
        logError("Routine could not start because {} is inactive", owner.gameObject().path());
        h.destroy();
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->handle = h;
    state->owner = refOf(&owner);
    state->id = nextRoutineId_++;
    // Lets suspendCurrent get from the coroutine handle to its state; it has to be set before the
    // first resume.
    h.promise().state = state;
    routines_.push_back(state);
    resume(state);
    return RoutineHandle(state);
}

void Engine::resume(const std::shared_ptr<RoutineState>& r) {
    r->running = true;
    r->wait = WaitKind::None;
    g_running.push_back(r.get());
    r->handle.resume();
    g_running.pop_back();
    r->running = false;
    // Three ways out: done, where a stored exception is reported and the frame freed; stopped
    // while running, where stopRoutine left the freeing to this place; or suspended, with wait set
    // by suspendCurrent.
    if (r->handle.done()) {
        if (auto e = r->handle.promise().exception) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                reportFailure(r->owner.get(), "a routine", ex.what());
            } catch (...) {
                reportFailure(r->owner.get(), "a routine", "unknown exception");
            }
        }
        r->done = true;
        r->handle.destroy();
        r->handle = {};
    } else if (r->stopped) {
        r->handle.destroy();
        r->handle = {};
    }
}

void Engine::suspendCurrent(Routine::Handle h, WaitKind kind, double until, std::function<bool()> cond,
                            std::shared_ptr<RoutineState> awaited) {
    RoutineState* r = h.promise().state.get();
    if (!r) return;
    Engine& e = current();
    r->wait = kind;
    // Holds a count of physics steps for PhysicsStep and of frames otherwise; resumeRoutines must
    // compare it with the same counter.
    r->sinceFrame = kind == WaitKind::PhysicsStep ? e.physicsStepCount_ : e.clock_.frameCount;
    switch (kind) {
        case WaitKind::Seconds: r->until = e.clock_.time + until; break;
        case WaitKind::RealSeconds: r->until = e.clock_.realtime + until; break;
        default: r->until = 0; break;
    }
    r->condition = std::move(cond);
    r->awaited = std::move(awaited);
}

void Engine::resumeRoutines(bool physicsPhase) {
    // n is fixed first, so a routine started during the pass, which has already run to its first
    // wait, is not looked at until the next pass.
    for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
        // Held by the list until the sweep below, so the plain pointer stays good while a
        // condition starts routines; a count is taken only for the one that resumes.
        RoutineState* r = routines_[i].get();
        if (r->done || r->stopped || r->running || !r->handle) continue;
        bool ready = false;
        // Frame, time and condition waits entered in this frame last at least until the next, even
        // Seconds with 0.
        const bool newFrame = clock_.frameCount > r->sinceFrame;
        if (physicsPhase) {
            ready = r->wait == WaitKind::PhysicsStep && physicsStepCount_ > r->sinceFrame;
        } else {
            switch (r->wait) {
                case WaitKind::NextFrame: ready = newFrame; break;
                case WaitKind::Seconds: ready = newFrame && clock_.time + kTimeEpsilon >= r->until; break;
                case WaitKind::RealSeconds: ready = newFrame && clock_.realtime + kTimeEpsilon >= r->until; break;
                case WaitKind::Until:
                case WaitKind::While: {
                    if (!newFrame) break;
                    bool holds = false;
                    // When the condition throws, holds stays false: Until goes on waiting, While
                    // ends its wait.
                    guarded(r->owner.get(), "a routine's condition", [&] { holds = r->condition(); });
                    ready = r->wait == WaitKind::Until ? holds : !holds;
                    break;
                }
                // Needs no new frame: if the awaited routine ended earlier in this pass, the
                // waiting one goes on at once; a stopped one releases it too.
                case WaitKind::Routine: ready = !r->awaited || r->awaited->done || r->awaited->stopped; break;
                default: break;
            }
        }
        if (ready) resume(std::shared_ptr<RoutineState>(routines_[i]));
    }
    // A running entry stays: resume still needs it to free the frame.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const auto& r) { return (r->done || r->stopped) && !r->running; }),
                    routines_.end());
}

void Engine::stopRoutine(const RoutineHandle& h) {
    auto& s = h.state();
    if (!s || s->done || s->stopped) return;
    s->stopped = true;
    if (!s->running && s->handle) {
        s->handle.destroy();
        s->handle = {};
    }
}

void Engine::stopRoutinesOf(const Component& owner) {
    for (auto& r : routines_) {
        if (r->done || r->stopped) continue;
        if (r->owner.get() == &owner) stopRoutine(RoutineHandle(r));
    }
}

// ---------------------------------------------------------------- scheduled calls

void Engine::scheduleInvoke(Component& c, const std::string& method, float delay, float rate) {
    const TypeInfo* info = TypeRegistry::instance().of(c);
    const MethodInfo* m = info ? info->method(method) : nullptr;
    // Name and arity are checked here because runInvokes looks the method up again and uses it
    // with no null test.
    if (!m || m->arity != 0) {
        logError("Invoke of {} on {} cannot be called: no such operation without arguments", method, c.describe());
        return;
    }
    invokes_.push_back({refOf(&c), method, clock_.time + std::max(0.0f, delay), rate, false});
}

void Engine::cancelInvoke(const Component& c, const std::string* method) {
    // Only marks; runInvokes sweeps the entries out, so a callback may cancel during its loop. A
    // null method cancels all calls of the component.
    for (auto& i : invokes_)
        if (i.target.get() == &c && (!method || i.method == *method)) i.cancelled = true;
}

bool Engine::isInvoking(const Component& c, const std::string& method) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invoke& i) {
        return !i.cancelled && i.target.get() == &c && i.method == method;
    });
}

void Engine::runInvokes() {
    // Entries added by a call are past n and wait for the next frame, even with no delay.
    for (std::size_t i = 0, n = invokes_.size(); i < n; ++i) {
        Invoke& inv = invokes_[i];
        Component* c = inv.target.get();
        if (inv.cancelled || !c) {
            inv.cancelled = true;
            continue;
        }
        if (clock_.time + kTimeEpsilon < inv.due) continue;
        // Counted from the due time, not from now, which keeps the rhythm: due at 2.0 with rate
        // 0.5 and run at 2.1, the next is due at 2.5. One entry runs at most once a frame.
        if (inv.rate > 0) inv.due += inv.rate;
        else inv.cancelled = true;
        // inv is not used past this point: the call may schedule more and move the storage of
        // invokes_, which would leave inv dangling; hence the copied name.
        const std::string method = inv.method;
        const MethodInfo* m = TypeRegistry::instance().of(*c)->method(method);
        guarded(c, method.c_str(), [&] {
            LiveValueReader r;
            m->call(*c, nlohmann::json::array(), r);
        });
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const Invoke& i) { return i.cancelled || !i.target; }),
                   invokes_.end());
}

}  // namespace engine

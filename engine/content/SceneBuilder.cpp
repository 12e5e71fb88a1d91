/*
 * Builds trees of game objects from JSON scenes and prefabs, copies live trees and writes trees as
 * JSON. Builder works in two passes: it first makes the objects and components and queues their
 * field values, then binds the queue, so a reference can point to an object that comes later in
 * the tree. A prefab named inside an entry is fetched from Resources and copied into place.
 * Messages collect in the Builder together with the pointer that push and pop maintain. One error
 * refuses a whole scene or prefab, while a copy logs its errors and is still returned.
 */
#include "engine/content/SceneBuilder.h"

#include "engine/content/FieldLimits.h"
#include "engine/content/Reflect.h"
#include "engine/content/TypeInfo.h"
#include "engine/content/ValueCopier.h"
#include "engine/core/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Rotation.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace engine {
namespace {

using json = nlohmann::json;
using namespace std::string_view_literals;
constexpr std::size_t kMaxPrefabDepth = 16;
// Deeper trees are refused before building them could overflow the stack; content nests a few levels.
constexpr int kMaxNesting = 100;
// Numbers in content files stay within this (see ValueReader::contentBound_).
constexpr double kContentBound = 1e6;

// The prefabs being built on this thread, outermost first; a prefab met again in it includes itself.
thread_local std::vector<std::string> prefabChain;

// Keeps a name on the chain for the length of a scope. The destructor takes it off even when
// building throws; otherwise a later use of that prefab on this thread would be told that it
// includes itself. A copy of the guard would remove two names for one added, hence no copying.
class InPrefabChain {
public:
    explicit InPrefabChain(const std::string& name) { prefabChain.push_back(name); }
    ~InPrefabChain() { prefabChain.pop_back(); }
    InPrefabChain(const InPrefabChain&) = delete;
    InPrefabChain& operator=(const InPrefabChain&) = delete;
};

std::string chainText(const std::string& last) {
    std::string text;
    for (const auto& name : prefabChain) text += name + " \u2192 ";
    return text + last;
}

// The values of an object entry's keys, found in one pass over the entry.
struct ObjectEntry {
    const json* name = nullptr;
    const json* tag = nullptr;
    const json* layer = nullptr;
    const json* active = nullptr;
    const json* transform = nullptr;
    const json* components = nullptr;
    const json* children = nullptr;
    const json* prefab = nullptr;
    const json* overrides = nullptr;

    // Where `key` goes; null for a key an object entry does not have.
    const json** slot(std::string_view key) {
        if (key == "name"sv) return &name;
        if (key == "tag"sv) return &tag;
        if (key == "layer"sv) return &layer;
        if (key == "active"sv) return &active;
        if (key == "transform"sv) return &transform;
        if (key == "components"sv) return &components;
        if (key == "children"sv) return &children;
        if (key == "prefab"sv) return &prefab;
        if (key == "overrides"sv) return &overrides;
        return nullptr;
    }
};

// The components a copy takes, in order: not the transform (every object has its own), none
// destroyed, and only registered ones (the others are logged and left out).
template <class Visit>
void forCopiedComponents(const GameObject& go, Visit&& visit) {
    // Copying and serialising both come through here, so a component has the same index in a
    // copy's messages as in the serialised list. The index counts visited components only: a
    // Transform, a Light, an unregistered one and a Camera give Light 0 and Camera 1.
    for (const auto& c : go.components()) {
        if (c->destroyed() || dynamic_cast<const Transform*>(c.get())) continue;
        const TypeInfo* info = TypeRegistry::instance().of(*c);
        if (!info) {
            logError("Component {} of {} is not registered and is left out of the copy", typeid(*c).name(), go.path());
            continue;
        }
        visit(*c, *info);
    }
}

// Builds one file's objects and binds their fields once every object exists.
class Builder : public ValueReader {
public:
    // sceneMode decides how byPath treats a path without a leading slash. externals is kept as a
    // pointer, so the list must outlive the Builder; only a copy passes one.
    Builder(std::string f, bool sceneMode, const std::vector<std::weak_ptr<GameObject>>* externals = nullptr)
        : sceneMode_(sceneMode), externals_(externals) {
        file = std::move(f);
    }

    // Content from a file (not a copy of live objects) keeps its numbers within the content bound.
    void readingFile() { contentBound_ = kContentBound; }

    // Makes one entry and, through children, everything below it. Null comes back only when the
    // entry is not an object or its prefab failed, and an error is on record by then. Other errors
    // leave the object in place so the rest of the tree is still checked.
    std::shared_ptr<GameObject> object(const json& e, int depth) {
        if (!e.is_object()) {
            error(std::string("expected an object entry, found ") + reflect::jsonTypeName(e));
            return nullptr;
        }
        ObjectEntry entry;
        for (auto it = e.begin(); it != e.end(); ++it) {
            if (const json** slot = entry.slot(it.key())) *slot = &it.value();
            else if (it.key() != "about"sv) {
                push(it.key());
                error("unknown key \"" + it.key() + "\"");
                pop();
            }
        }
        // The prefab's copy comes first because the rest of the entry is laid over it: name, tag,
        // layer, active and transform replace what the copy has, while components and children are
        // added to it. Overrides come last, so their paths can also reach the children this entry
        // added.
        std::shared_ptr<GameObject> go = entry.prefab ? fromPrefab(*entry.prefab) : std::make_shared<GameObject>();
        if (!go) return nullptr;
        header(entry, *go);
        if (entry.transform) transform(*entry.transform, *go);
        if (entry.components) components(*entry.components, *go);
        if (entry.children) children(*entry.children, *go, depth);
        if (entry.overrides) overrides(*entry.overrides, *go);
        return go;
    }

    // Call it after the whole tree exists and while the JSON and the objects are still held,
    // because the queue keeps bare pointers to both. Entries bind in the order they were queued,
    // so where two of them set the same field the later one wins.
    void bindAll() {
        for (const auto& p : pending_) {
            restorePointer(p.pointer);
            bind(*p.component, *p.info, *p.fields);
        }
        pending_.clear();
    }

    // The copy of `original`, made as object() makes it from serialiseObject's content, with the
    // same messages; its fields wait for bindCopies.
    std::shared_ptr<GameObject> copyObject(const GameObject& original, ValueCopier& copier) {
        auto go = std::make_shared<GameObject>(original.name);
        // Every copy is paired with its original before any field is copied, so a reference inside
        // the tree can be led to a copy even when that object comes later.
        copier.pair(original, *go);
        go->tag = original.tag;
        if (original.layer < 0 || original.layer > 31) {
            push("layer");
            error("a layer is 0 to 31");
            pop();
        } else {
            go->layer = original.layer;
        }
        go->setActive(original.activeSelf());
        const Transform& t = original.transform();
        go->transform().setLocalPosition(t.localPosition());
        go->transform().setLocalRotation(t.localRotation());
        go->transform().setLocalScale(t.localScale());
        push("components");
        std::size_t index = 0;
        forCopiedComponents(original, [&](const Component& c, const TypeInfo& info) {
            push(std::to_string(index++));
            copyComponent(c, info, *go);
            pop();
        });
        pop();
        push("children");
        index = 0;
        for (const Transform* ch : t.children()) {
            push(std::to_string(index++));
            attach(*copyObject(ch->gameObject(), copier), *go);
            pop();
        }
        pop();
        return go;
    }

    // Field values from the originals, in the order and with the messages of binding their content.
    void bindCopies(ValueCopier& copier) {
        for (const auto& p : copies_) {
            restorePointer(p.pointer);
            for (const auto& named : p.fromInfo->fieldsByName()) {
                // Two fields can share a name. serialiseObject writes both under one key, so the
                // last one's value stays, and bind sets the first. Taking the value from last and
                // giving it to first yields the same result without building the JSON object.
                const FieldInfo* from = named.last;
                const FieldInfo* to = p.toInfo == p.fromInfo ? named.first : p.toInfo->field(from->name);
                // The direct copy works only within one field of one TypeInfo, since its closure
                // casts both components to the same class. A field without a copy function and a
                // pair of different fields pass the value through JSON instead.
                if (to == from && to->copy) {
                    to->copy(*p.from, *p.to, copier);
                    continue;
                }
                push(from->name);
                if (!to) error("unknown field \"" + from->name + "\" of " + p.toInfo->name);
                else to->set(*p.to, from->get(*p.from, copier.writer()), *this);
                pop();
            }
        }
        copies_.clear();
    }

    // Set it before binding: relative paths and child indices start from this object. Without it a
    // relative path finds nothing and byIndices reports an error.
    void setRelativeRoot(GameObject* root) { rootForRelative_ = root; }
    bool pointsOutside() const { return pointsOutside_; }
    void setSceneRoots(const std::vector<std::shared_ptr<GameObject>>* roots) { sceneRoots_ = roots; }

    // Takes child indices, an external index, an object with a "ref" path or a bare path string.
    // An external that no longer exists gives an empty reference without a message; a path that
    // leads nowhere is an error.
    Ref<GameObject> resolveObject(const json& ref) override {
        if (ref.is_object() && ref.contains("childIndices")) return byIndices(ref["childIndices"]);
        if (ref.is_object() && ref.contains("external")) return external(ref["external"]);
        std::string path;
        if (ref.is_object() && ref.contains("ref") && ref["ref"].is_string()) path = ref["ref"].get<std::string>();
        else if (ref.is_string()) path = ref.get<std::string>();
        else {
            error("expected a reference {\"ref\": \"/Path/To/Object\"}");
            return {};
        }
        Ref<GameObject> found = byPath(path);
        if (!found) error("unresolved reference \"" + path + "\"");
        return found;
    }

    Ref<Asset> resolveAsset(std::type_index type, const std::string& name) override {
        // Without an engine, or without a loader for the type, the reference stays empty and no
        // error is added, so the content is not refused for it. Only a name that a present loader
        // cannot supply is an error.
        if (!Engine::currentOrNull()) return {};
        Resources& res = Resources::current();
        if (!res.hasLoader(type)) return {};  // that kind's module is not running (content checks of a part)
        auto a = res.asset(type, name, false);
        if (!a) error(res.kindName(type) + " \"" + name + "\" not found");
        return Ref<Asset>(a);
    }

private:
    // A set of field values waiting for bindAll. The pointer text is saved because the reader has
    // moved on by then; for the second component of the first object in a scene it is made of
    // objects, 0, components, 1, fields.
    struct Pending {
        Component* component;
        const TypeInfo* info;
        const json* fields;
        std::string pointer;
    };
    struct PendingCopy {
        const Component* from;
        const TypeInfo* fromInfo;
        Component* to;
        const TypeInfo* toInfo;
        std::string pointer;
    };

    // As component() does with {"type": info.name, "enabled": ..., "fields": {...}}.
    void copyComponent(const Component& original, const TypeInfo& info, GameObject& go) {
        const TypeInfo* made = TypeRegistry::instance().byName(info.name);
        if (!made->create) {
            push("type");
            error("component type \"" + info.name + "\" cannot be added from content");
            pop();
            return;
        }
        auto comp = made->create();
        go.addComponent(comp);
        comp->setEnabled(original.enabled());
        push("fields");
        copies_.push_back({&original, &info, comp.get(), made, pointer()});
        pop();
    }

    void header(const ObjectEntry& e, GameObject& go) {
        // An absent key leaves the value alone, which is how a prefab's own name or tag survives.
        auto str = [&](const char* key, const json* value, std::string& out) {
            if (!value) return;
            push(key);
            reflect::read(*value, out, *this);
            pop();
        };
        str("name", e.name, go.name);
        str("tag", e.tag, go.tag);
        if (e.layer) {
            push("layer");
            int layer = 0;
            if (reflect::read(*e.layer, layer, *this)) {
                if (layer < 0 || layer > 31) error("a layer is 0 to 31");
                else go.layer = layer;
            }
            pop();
        }
        if (e.active) {
            push("active");
            bool active = true;
            if (reflect::read(*e.active, active, *this)) go.setActive(active);
            pop();
        }
    }

    void transform(const json& t, GameObject& go) {
        push("transform");
        if (!t.is_object()) error("expected an object with position, rotation and scale");
        else {
            // Only the keys present are applied; a prefab keeps its own position, for instance,
            // when the entry gives just a scale.
            for (auto it = t.begin(); it != t.end(); ++it) {
                push(it.key());
                if (it.key() == "position") {
                    glm::vec3 p;
                    if (reflect::read(it.value(), p, *this)) go.transform().setLocalPosition(p);
                } else if (it.key() == "rotation") {
                    glm::quat q;
                    if (reflect::read(it.value(), q, *this)) go.transform().setLocalRotation(q);
                } else if (it.key() == "scale") {
                    glm::vec3 s;
                    if (reflect::read(it.value(), s, *this)) go.transform().setLocalScale(s);
                } else {
                    error("unknown transform key \"" + it.key() + "\"");
                }
                pop();
            }
        }
        pop();
    }

    void components(const json& list, GameObject& go) {
        push("components");
        if (!list.is_array()) error("expected a list of components");
        // Testing is_array in the loop condition, rather than returning after the error, lets the
        // pop below run.
        for (std::size_t i = 0; list.is_array() && i < list.size(); ++i) {
            push(std::to_string(i));
            component(list[i], go);
            pop();
        }
        pop();
    }

    void component(const json& c, GameObject& go) {
        const json* typeName = nullptr;
        const json* fields = nullptr;
        const json* enabled = nullptr;
        bool unknownKeys = false;
        for (auto it = c.begin(); c.is_object() && it != c.end(); ++it) {
            if (it.key() == "type"sv) typeName = &it.value();
            else if (it.key() == "fields"sv) fields = &it.value();
            else if (it.key() == "enabled"sv) enabled = &it.value();
            else if (it.key() == "about"sv) {
                push("about");
                note(it.value());
                pop();
            } else unknownKeys = true;
        }
        if (!typeName || !typeName->is_string()) {
            error("a component entry needs a \"type\"");
            return;
        }
        const std::string& type = typeName->get_ref<const std::string&>();
        const TypeInfo* info = TypeRegistry::instance().byName(type);
        if (!info) {
            push("type");
            error("unknown component type \"" + type + "\"");
            pop();
            return;
        }
        if (!info->create) {
            push("type");
            error("component type \"" + type + "\" cannot be added from content");
            pop();
            return;
        }
        // A second walk, taken only when the first met an unknown key. It comes after the type
        // checks, so an entry whose type is refused does not also list its unknown keys.
        for (auto it = c.begin(); unknownKeys && it != c.end(); ++it) {
            if (it.key() != "type"sv && it.key() != "fields"sv && it.key() != "enabled"sv && it.key() != "about"sv) {
                push(it.key());
                error("unknown key \"" + it.key() + "\" in a component entry");
                pop();
            }
        }
        auto comp = info->create();
        go.addComponent(comp);
        if (enabled) {
            push("enabled");
            bool on = true;
            if (reflect::read(*enabled, on, *this)) comp->setEnabled(on);
            pop();
        }
        if (fields) {
            push("fields");
            if (!fields->is_object()) error("expected an object of field values");
            else pending_.push_back({comp.get(), info, fields, pointer()});
            pop();
        }
    }

    // "about": a person's note on a component or beside its fields (why a value is what it is).
    void note(const json& about) {
        if (!about.is_string()) error("an \"about\" note is a text");
    }

    // The keys come in name order, so they meet the type's fields in one walk.
    void bind(Component& comp, const TypeInfo& info, const json& fields) {
        const auto& named = info.fieldsByName();
        // Both sides are in name order, so f only moves forward. With fields accel, mass, speed
        // and keys mass, tint, f stops at mass and the value is set; for tint it runs to the end,
        // and the key is unknown. This depends on json keeping its keys sorted, which its default
        // map does.
        auto f = named.begin();
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const std::string& key = it.key();
            while (f != named.end() && f->first->name < key) ++f;
            push(key);
            const bool known = f != named.end() && f->first->name == key;
            if (known) {
                // The value is set only when the limits accept it; otherwise the field keeps the
                // value it had.
                if (FieldLimits::instance().check(info.name, key, it.value(), *this)) f->first->set(comp, it.value(), *this);
            } else if (key == "about"sv) {
                note(it.value());
            } else {
                error("unknown field \"" + key + "\" of " + info.name);
            }
            pop();
        }
        // Comes after all the fields so that the check sees the complete component. Components
        // queued later are not bound yet, so a check cannot rely on their values.
        if (info.check) info.check(comp, *this);
    }

    void children(const json& list, GameObject& go, int depth) {
        push("children");
        // The root has depth 0. An object at depth 100 is still built, but a children key on it is
        // refused, even with an empty list. Each prefab file starts again at 0.
        if (depth >= kMaxNesting) {
            error("objects nest deeper than " + std::to_string(kMaxNesting) + " levels");
            pop();
            return;
        }
        if (!list.is_array()) error("expected a list of child objects");
        for (std::size_t i = 0; list.is_array() && i < list.size(); ++i) {
            push(std::to_string(i));
            auto child = object(list[i], depth + 1);
            if (child) attach(*child, go);
            pop();
        }
        pop();
    }

    static void attach(GameObject& child, GameObject& parent) { child.transform().setParent(&parent.transform(), false); }

    std::shared_ptr<GameObject> fromPrefab(const json& prefab) {
        push("prefab");
        std::shared_ptr<GameObject> go;
        if (!prefab.is_string()) error("expected a resource name");
        else if (!Engine::currentOrNull()) error("prefabs need a running engine");
        else go = prefabCopy(prefab.get_ref<const std::string&>());
        pop();
        return go;
    }

    std::shared_ptr<GameObject> prefabCopy(const std::string& name) {
        // A scene that uses A, where A includes B and B includes A, reaches A the second time with
        // A and B on the chain and stops here. Without this test the loading would go on to the
        // depth limit below.
        if (std::find(prefabChain.begin(), prefabChain.end(), name) != prefabChain.end()) {
            error("prefab \"" + name + "\" includes itself (" + chainText(name) + ")");
            return nullptr;
        }
        if (prefabChain.size() >= kMaxPrefabDepth) {
            error("prefabs nest deeper than " + std::to_string(kMaxPrefabDepth) + " (" + chainText(name) + ")");
            return nullptr;
        }
        Ref<GameObject> tmpl;
        {
            // The name is on the chain only while Resources fetches the prefab, which may build it
            // with another Builder on this thread; that one then sees the chain. The scope ends
            // before the copy, which does not come through prefabCopy.
            InPrefabChain building(name);
            tmpl = Resources::current().prefab(name, false);
        }
        if (!tmpl) {
            error("prefab \"" + name + "\" not found or has errors");
            return nullptr;
        }
        return SceneBuilder::copy(*tmpl);
    }

    void overrides(const json& list, GameObject& go) {
        push("overrides");
        if (!list.is_array()) error("expected a list of overrides");
        for (std::size_t i = 0; list.is_array() && i < list.size(); ++i) {
            push(std::to_string(i));
            override(list[i], go);
            pop();
        }
        pop();
    }

    // {"path": "Wheels/Front", "component": "WheelCollider", "index": 0, "fields": {...}}
    // or {"path": ..., "active": false} for the object itself.
    void override(const json& o, GameObject& root) {
        if (!o.is_object()) {
            error("expected an override object");
            return;
        }
        std::string rel;
        if (!readKey(o, "path", rel)) return;
        Transform* t = root.transform().find(rel);
        if (!t) {
            error("no child \"" + rel + "\" in the prefab");
            return;
        }
        GameObject& target = t->gameObject();
        bool active = true;
        if (o.contains("active") && readKey(o, "active", active)) target.setActive(active);
        if (o.contains("transform")) transform(o["transform"], target);
        if (!o.contains("component")) return;
        std::string type;
        int index = 0;
        if (!readKey(o, "component", type) || (o.contains("index") && !readKey(o, "index", index))) return;
        int seen = 0;
        for (const auto& c : target.components()) {
            const TypeInfo* info = TypeRegistry::instance().of(*c);
            // seen goes up only when the name matches, because || stops before it otherwise, so
            // index counts components of that type. With Light, Wheel, Wheel and index 1, Light is
            // skipped, the first Wheel compares 0 with 1, and the second compares 1 with 1 and is
            // taken.
            if (!info || info->name != type || seen++ != index) continue;
            bool enabled = true;
            if (o.contains("enabled") && readKey(o, "enabled", enabled)) c->setEnabled(enabled);
            if (o.contains("fields")) {
                push("fields");
                pending_.push_back({c.get(), info, &o["fields"], pointer()});
                pop();
            }
            return;
        }
        error("no component \"" + type + "\" (index " + std::to_string(index) + ") at \"" + rel + "\"");
    }

    // An override's key read as its type requires (an absent one reads as empty), with its pointer.
    template <class T>
    bool readKey(const json& o, const char* key, T& out) {
        if (!o.contains(key)) return true;
        push(key);
        const bool ok = reflect::read(o[key], out, *this);
        pop();
        return ok;
    }

    Ref<GameObject> byPath(const std::string& path) {
        // A relative path in a prefab or a copy starts at the relative root. In a scene it is
        // matched against the scene's roots as if it had the leading slash, so there Car/Wheel and
        // /Car/Wheel mean the same.
        const bool absolute = !path.empty() && path.front() == '/';
        if (!absolute && !sceneMode_) {
            if (!rootForRelative_) return {};
            Transform* t = rootForRelative_->transform().find(path);
            return t ? refOf(&t->gameObject()) : Ref<GameObject>{};
        }
        std::string_view p = path;
        if (absolute) p.remove_prefix(1);
        // /Car/Wheels/Front gives the root name Car and the rest Wheels/Front; /Car has no second
        // slash and gives an empty rest.
        const std::size_t slash = p.find('/');
        const std::string rootName(p.substr(0, slash));
        const std::string rest(slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1));
        // The scene's own roots come before live objects. The first root with the name settles it:
        // if the rest is not found below it, the result is empty and neither a second root of that
        // name nor a live object is tried.
        if (sceneRoots_) {
            for (const auto& r : *sceneRoots_) {
                if (r->name != rootName) continue;
                Transform* t = r->transform().find(rest);
                return t ? refOf(&t->gameObject()) : Ref<GameObject>{};
            }
        }
        if (!Engine::currentOrNull()) return {};
        Ref<GameObject> live = GameObject::find(path);
        // Found only among live objects, so what is being built depends on something outside
        // itself; sceneFrom passes the flag on in its result.
        if (live) pointsOutside_ = true;
        return live;
    }

    // Follows child positions down from the relative root: [1, 0] calls child(1) on the root and
    // then child(0) on the result, and an empty list means the root itself.
    Ref<GameObject> byIndices(const json& indices) {
        if (!rootForRelative_ || !indices.is_array()) {
            error("bad child index reference");
            return {};
        }
        Transform* t = &rootForRelative_->transform();
        for (const auto& i : indices) {
            t = i.is_number_integer() ? t->child(i.get<int>()) : nullptr;
            if (!t) {
                error("child index reference out of range");
                return {};
            }
        }
        return refOf(&t->gameObject());
    }

    Ref<GameObject> external(const json& index) {
        if (!externals_ || !index.is_number_unsigned() || index.get<std::size_t>() >= externals_->size()) return {};
        auto p = (*externals_)[index.get<std::size_t>()].lock();
        return p ? Ref<GameObject>(p) : Ref<GameObject>{};
    }

    bool sceneMode_;
    const std::vector<std::weak_ptr<GameObject>>* externals_;
    const std::vector<std::shared_ptr<GameObject>>* sceneRoots_ = nullptr;
    GameObject* rootForRelative_ = nullptr;
    bool pointsOutside_ = false;
    std::vector<Pending> pending_;
    std::vector<PendingCopy> copies_;
};

json serialiseObject(const GameObject& go, const ValueWriter& w) {
    const Transform& t = go.transform();
    json e = {{"name", go.name},
              {"tag", go.tag},
              {"layer", go.layer},
              {"active", go.activeSelf()},
              {"transform",
               {{"position", reflect::write(t.localPosition(), w)},
                {"rotation", reflect::quatToJson(t.localRotation())},
                {"scale", reflect::write(t.localScale(), w)}}}};
    // array() keeps an object without components a list in the output; components() refuses null.
    json comps = json::array();
    forCopiedComponents(go, [&](const Component& c, const TypeInfo& info) {
        json fields = json::object();
        ValueWriter& writer = const_cast<ValueWriter&>(w);
        for (const auto& f : info.fields) fields[f.name] = f.get(c, writer);
        comps.push_back({{"type", info.name}, {"enabled", c.enabled()}, {"fields", fields}});
    });
    e["components"] = comps;
    json kids = json::array();
    for (const Transform* ch : t.children()) kids.push_back(serialiseObject(ch->gameObject(), w));
    e["children"] = kids;
    return e;
}

}  // namespace

namespace {

// A fault of the builder itself still only refuses the file.
ContentError unexpected(const std::string& file, const std::exception& e) {
    return {file, "", std::string("cannot be built: ") + e.what()};
}

SceneBuilder::Result sceneFrom(const json& doc, const std::string& file) {
    SceneBuilder::Result result;
    Builder b(file, true);
    b.readingFile();
    if (!doc.is_object()) {
        b.error("a scene file is an object with \"objects\" and \"settings\"");
        result.errors = b.errors();
        return result;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "objects" && it.key() != "settings" && it.key() != "about") {
            b.push(it.key());
            b.error("unknown key \"" + it.key() + "\"");
            b.pop();
        }
    }
    // The Builder keeps the address of result.roots and looks at it only in bindAll, when the loop
    // below has filled it.
    b.setSceneRoots(&result.roots);
    if (doc.contains("objects")) {
        b.push("objects");
        const json& objects = doc["objects"];
        if (!objects.is_array()) b.error("expected a list of objects");
        for (std::size_t i = 0; objects.is_array() && i < objects.size(); ++i) {
            b.push(std::to_string(i));
            if (auto go = b.object(objects[i], 0)) result.roots.push_back(go);
            b.pop();
        }
        b.pop();
    }
    b.bindAll();
    result.errors = b.errors();
    result.pointsOutside = b.pointsOutside();
    // Errors are collected to the end and then the whole scene is dropped, so the caller does not
    // get a half-built one.
    if (!result.errors.empty()) result.roots.clear();
    return result;
}

std::shared_ptr<GameObject> prefabFrom(const json& doc, const std::string& file, std::vector<ContentError>& errors) {
    Builder b(file, false);
    b.readingFile();
    // Fields bind once the whole tree exists, so relative references find any object of it.
    auto built = b.object(doc, 0);
    if (built) {
        b.setRelativeRoot(built.get());
        b.bindAll();
    }
    // Replaces whatever the caller had in errors, even with an empty list.
    errors = b.errors();
    return errors.empty() ? built : nullptr;
}

}  // namespace

SceneBuilder::Result SceneBuilder::buildScene(const json& doc, const std::string& file) {
    try {
        return sceneFrom(doc, file);
    } catch (const std::exception& e) {
        Result failed;
        // The errors gathered before the exception are lost with the Builder; the caller gets this
        // one alone, with an empty pointer.
        failed.errors.push_back(unexpected(file, e));
        return failed;
    }
}

std::shared_ptr<GameObject> SceneBuilder::buildPrefab(const json& doc, const std::string& file,
                                                      std::vector<ContentError>& errors) {
    try {
        return prefabFrom(doc, file, errors);
    } catch (const std::exception& e) {
        errors = {unexpected(file, e)};
        return nullptr;
    }
}

std::shared_ptr<GameObject> SceneBuilder::copy(const GameObject& original) {
    // Straight from object to object: the same tree, values and messages as writing the original
    // as content and building that, without the content in between.
    ValueWriter w(ValueWriter::Mode::Copy, &original);
    // readingFile() is not called here, so live values beyond the content bound are not held to
    // it.
    Builder b("(copy of " + original.path() + ")", false, &w.externals());
    ValueCopier copier(b, w);
    auto built = b.copyObject(original, copier);
    b.setRelativeRoot(built.get());
    b.bindCopies(copier);
    for (const auto& e : b.errors()) logError("{}", e.text());
    return built;
}

json SceneBuilder::serialise(const GameObject& root, const ValueWriter& writer) { return serialiseObject(root, writer); }

// Registers Transform without a create function, so its name is known to the registry while a
// Transform entry in a components list is refused; every object already has its own.
void SceneBuilder::registerCoreTypes() {
    TypeInfo t;
    t.name = "Transform";
    t.type = typeid(Transform);
    TypeRegistry::instance().add(std::move(t));
}

}  // namespace engine

/*
 * Checks JSON numbers, resolves references to live objects, components and assets, and writes such
 * references back as JSON. A refused value is recorded through error() with the pointer built by
 * push and pop, and the method answers false or an empty Ref, so a caller can go on and gather
 * several messages. Component lookup goes through the virtual resolveObject first and then filters
 * that object's components. In Copy mode ValueWriter keeps the objects outside the copied tree in
 * a list that its JSON refers to by index.
 */
#include "engine/content/ValueReader.h"

#include "engine/content/Reflect.h"
#include "engine/content/TypeInfo.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

// With file "a.json", pointer "/hp" and message "m" this gives "a.json at /hp: m"; an empty
// pointer gives "a.json (document): m".
std::string ContentError::text() const {
    return file + (pointer.empty() ? std::string(" (document)") : " at " + pointer) + ": " + message;
}

void ValueReader::error(const std::string& message) { errors_.push_back({file, pointer_, message}); }

bool ValueReader::readInteger(const nlohmann::json& j, long long lo, long long hi, long long& out) {
    const std::string range = "[" + std::to_string(lo) + ", " + std::to_string(hi) + "]";
    // Asked first, because is_number_integer is true for unsigned values too, and one above 2^63 -
    // 1 would turn negative if read as long long.
    if (j.is_number_unsigned()) {
        if (j.get<unsigned long long>() > static_cast<unsigned long long>(hi)) {
            error(j.dump() + " is outside the field's range " + range);
            return false;
        }
        out = static_cast<long long>(j.get<unsigned long long>());
        return true;
    }
    if (j.is_number_integer()) {
        out = j.get<long long>();
        if (out >= lo && out <= hi) return true;
        error(j.dump() + " is outside the field's range " + range);
        return false;
    }
    if (!j.is_number_float()) {
        error(std::string("expected an integer, found ") + reflect::jsonTypeName(j));
        return false;
    }
    const double d = j.get<double>();
    // A float passes only when whole: 3.0 goes on as 3, while 3.5 is refused.
    if (!std::isfinite(d) || d != std::trunc(d)) {
        error("expected an integer, found " + j.dump());
        return false;
    }
    // 2^63 itself is past every range, and the comparison with hi rounds it in.
    if (d < static_cast<double>(lo) || d > static_cast<double>(hi) || d >= 9223372036854775808.0) {
        error(j.dump() + " is outside the field's range " + range);
        return false;
    }
    out = static_cast<long long>(d);
    return true;
}

bool ValueReader::readReal(const nlohmann::json& j, double limit, double& out) {
    if (!j.is_number()) {
        error(std::string("expected a number, found ") + reflect::jsonTypeName(j));
        return false;
    }
    out = j.get<double>();
    // contentBound_ is infinite unless a reader narrows it, so by default the field's limit
    // decides; on a tie the message names the field.
    const double bound = std::min(limit, contentBound_);
    if (std::isfinite(out) && std::fabs(out) <= bound) return true;
    error(fmt::format("{:g} is outside the range of {} ({:g} to {:g})", out,
                      bound < limit ? "content numbers" : "the field", -bound, bound));
    return false;
}

Ref<Component> ValueReader::resolveComponent(const nlohmann::json& ref, const std::function<bool(Component&)>& matches) {
    Ref<GameObject> go = resolveObject(ref);
    if (!go) return {};
    // A plain string, or an object whose "component" is not text, leaves this empty, and then
    // matches alone decides.
    std::string wanted = ref.is_object() && ref.contains("component") && ref["component"].is_string()
                             ? ref["component"].get<std::string>()
                             : std::string();
    return componentOf(*go, wanted, matches);
}

Ref<Component> ValueReader::componentOf(const GameObject& go, const std::string& wanted,
                                        const std::function<bool(Component&)>& matches) {
    for (const auto& c : go.components()) {
        if (c->destroyed() || !matches(*c)) continue;
        const TypeInfo* info = TypeRegistry::instance().of(*c);
        if (!wanted.empty() && (!info || info->name != wanted)) continue;
        return Ref<Component>(c);
    }
    error("object " + go.path() + " has no component " + (wanted.empty() ? std::string("of the field's type") : wanted));
    return {};
}

Ref<GameObject> LiveValueReader::resolveObject(const nlohmann::json& ref) {
    std::string path;
    if (ref.is_string()) path = ref.get<std::string>();
    else if (ref.is_object() && ref.contains("ref") && ref["ref"].is_string()) path = ref["ref"].get<std::string>();
    else {
        error("expected a reference {\"ref\": path}");
        return {};
    }
    Ref<GameObject> go = GameObject::find(path);
    if (!go) error("no object at " + path);
    return go;
}

Ref<Asset> LiveValueReader::resolveAsset(std::type_index type, const std::string& name) {
    auto a = Resources::current().asset(type, name, false);
    if (!a) error(Resources::current().kindName(type) + " \"" + name + "\" not found");
    return Ref<Asset>(a);
}

nlohmann::json ValueWriter::object(const GameObject* go) const {
    if (!go) return nullptr;
    if (mode_ == Mode::Paths) return go->path();
    if (root_ && go->transform().isChildOf(&root_->transform())) {
        nlohmann::json indices = nlohmann::json::array();
        // The walk climbs from the object to the root, so each index goes in front: child 2 of the
        // root's child 0 gives [0, 2].
        for (const Transform* t = &go->transform(); t != &root_->transform(); t = t->parent())
            indices.insert(indices.begin(), t->siblingIndex());
        return {{"childIndices", indices}};
    }
    // Each call appends, so one object referred to twice takes two indices; the first external
    // gets 0.
    externals_.push_back(std::static_pointer_cast<GameObject>(const_cast<GameObject*>(go)->shared_from_this()));
    return {{"external", externals_.size() - 1}};
}

nlohmann::json ValueWriter::component(const Component* c) const {
    if (!c) return nullptr;
    nlohmann::json j = object(&c->gameObject());
    const TypeInfo* info = TypeRegistry::instance().of(*c);
    // In Paths mode j is a string, which cannot take a "component" key, so it must leave here.
    if (mode_ == Mode::Paths) return j;
    if (info) j["component"] = info->name;
    return j;
}

nlohmann::json ValueWriter::asset(const Asset* a) const {
    if (!a) return nullptr;
    return a->name;
}

}  // namespace engine

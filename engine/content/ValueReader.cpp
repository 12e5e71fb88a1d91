#include "engine/content/ValueReader.h"

#include "engine/content/TypeInfo.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace engine {

std::string ContentError::text() const {
    return file + (pointer.empty() ? std::string(" (document)") : " at " + pointer) + ": " + message;
}

void ValueReader::error(const std::string& message) { errors_.push_back({file, pointer_, message}); }

Ref<Component> ValueReader::resolveComponent(const nlohmann::json& ref, const std::function<bool(Component&)>& matches) {
    Ref<GameObject> go = resolveObject(ref);
    if (!go) return {};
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
        for (const Transform* t = &go->transform(); t != &root_->transform(); t = t->parent())
            indices.insert(indices.begin(), t->siblingIndex());
        return {{"childIndices", indices}};
    }
    externals_.push_back(std::static_pointer_cast<GameObject>(const_cast<GameObject*>(go)->shared_from_this()));
    return {{"external", externals_.size() - 1}};
}

nlohmann::json ValueWriter::component(const Component* c) const {
    if (!c) return nullptr;
    nlohmann::json j = object(&c->gameObject());
    const TypeInfo* info = TypeRegistry::instance().of(*c);
    if (mode_ == Mode::Paths) return j;
    if (info) j["component"] = info->name;
    return j;
}

nlohmann::json ValueWriter::asset(const Asset* a) const {
    if (!a) return nullptr;
    return a->name;
}

}  // namespace engine

#include "engine/content/TypeInfo.h"

#include "engine/core/Component.h"

namespace engine {

const FieldInfo* TypeInfo::field(const std::string& n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::method(const std::string& n) const {
    for (const auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry r;
    return r;
}

void TypeRegistry::add(TypeInfo info) {
    for (auto& t : types_) {
        if (t->type == info.type) return;
    }
    types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
}

const TypeInfo* TypeRegistry::byName(const std::string& name) const {
    for (const auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

const TypeInfo* TypeRegistry::byType(std::type_index type) const {
    for (const auto& t : types_)
        if (t->type == type) return t.get();
    return nullptr;
}

const TypeInfo* TypeRegistry::of(const Component& c) const { return byType(typeid(c)); }

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& t : types_) out.push_back(t->name);
    return out;
}

}  // namespace engine

/*
 * Keeps the registered type descriptions and finds them by name or by C++ type. The registry owns
 * each description on the heap, so the pointers held in both maps and given to callers stay valid
 * as more types are added. Lookups that find nothing return null.
 */
#include "engine/content/TypeInfo.h"

#include "engine/core/Component.h"

#include <map>
#include <string_view>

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
    // Adding the same type again changes nothing; the first description stays.
    if (byType_.count(info.type)) return;
    auto& t = *types_.emplace_back(std::make_unique<TypeInfo>(std::move(info)));
    std::map<std::string_view, TypeInfo::NamedField> named;
    for (const auto& f : t.fields) {
        // Fields named b, a, b give two entries sorted by name: a with first and last equal, b
        // with first at index 0 and last at index 2.
        auto [it, first] = named.try_emplace(f.name, TypeInfo::NamedField{&f, &f});
        if (!first) it->second.last = &f;
    }
    t.fieldsByName_.reserve(named.size());
    for (const auto& [name, field] : named) t.fieldsByName_.push_back(field);
    // When two types share a name, the name keeps finding the first, while the second is still
    // found by type.
    byName_.try_emplace(t.name, &t);
    byType_.try_emplace(t.type, &t);
}

const TypeInfo* TypeRegistry::byName(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::byType(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::of(const Component& c) const { return byType(typeid(c)); }

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& t : types_) out.push_back(t->name);
    return out;
}

}  // namespace engine

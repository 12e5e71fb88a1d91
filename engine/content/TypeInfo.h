#pragma once
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class ValueCopier;
class ValueReader;
class ValueWriter;

struct FieldInfo {
    std::string name;
    std::function<nlohmann::json(const Component&, ValueWriter&)> get;
    std::function<void(Component&, const nlohmann::json&, ValueReader&)> set;
    // From a component to its copy, as get then set would; empty for fields kept behind a setter.
    std::function<void(const Component& from, Component& to, ValueCopier&)> copy;
};

struct MethodInfo {
    std::string name;
    int arity = 0;
    // Arguments as a JSON array; the result as JSON (null for none).
    std::function<nlohmann::json(Component&, const nlohmann::json& args, ValueReader&)> call;
};

// What reflection knows of one component class: its name, how to make one, its fields and its
// operations that may be called by name.
class TypeInfo {
public:
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Faults of a component's content that no single field shows; set when the class has
    // `void checkContent(ValueReader&) const`, run once its fields are bound.
    std::function<void(const Component&, ValueReader&)> check;

    const FieldInfo* field(const std::string& n) const;
    const MethodInfo* method(const std::string& n) const;

    // Each field name once, in name order (the order content keeps an object's keys in): the first
    // field of that name, which content binds, and the last, whose value written content keeps.
    struct NamedField {
        const FieldInfo* first;
        const FieldInfo* last;
    };
    // Filled when the type is registered.
    const std::vector<NamedField>& fieldsByName() const { return fieldsByName_; }

private:
    friend class TypeRegistry;
    std::vector<NamedField> fieldsByName_;
};

// Component classes by name and by C++ type.
class TypeRegistry {
public:
    static TypeRegistry& instance();

    void add(TypeInfo info);
    const TypeInfo* byName(const std::string& name) const;
    const TypeInfo* byType(std::type_index type) const;
    const TypeInfo* of(const Component& c) const;
    std::vector<std::string> names() const;

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    // The first registered of each name and each type, as a search in registration order finds them.
    std::unordered_map<std::string, const TypeInfo*> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

}  // namespace engine

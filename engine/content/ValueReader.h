#pragma once
#include "engine/core/Ref.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Asset;
class Component;
class GameObject;

struct ContentError {
    std::string file;
    std::string pointer;  // JSON pointer into the file
    std::string message;
    std::string text() const;
};

// Turns JSON values into field values: resolves object, component and asset references, and
// collects errors with the JSON pointer of the value that caused them.
class ValueReader {
public:
    virtual ~ValueReader() = default;

    virtual Ref<GameObject> resolveObject(const nlohmann::json& ref) = 0;
    virtual Ref<Asset> resolveAsset(std::type_index type, const std::string& name) = 0;
    // The component of the referenced object that `matches` accepts; "component" names its type.
    Ref<Component> resolveComponent(const nlohmann::json& ref, const std::function<bool(Component&)>& matches);

    void error(const std::string& message);
    void push(const std::string& key) { path_.push_back(key); }
    void pop() { path_.pop_back(); }
    std::string pointer() const;
    const std::vector<ContentError>& errors() const { return errors_; }
    bool failed() const { return !errors_.empty(); }
    std::string file;

protected:
    std::vector<std::string> path_;
    std::vector<ContentError> errors_;
};

// Resolves references against the live scene only (automation "set", calls by name).
class LiveValueReader : public ValueReader {
public:
    Ref<GameObject> resolveObject(const nlohmann::json& ref) override;
    Ref<Asset> resolveAsset(std::type_index type, const std::string& name) override;
};

// Turns field values into JSON. For the automation console references read as paths; for
// copying a tree, references inside it read as paths relative to its root.
class ValueWriter {
public:
    enum class Mode { Paths, Copy };
    explicit ValueWriter(Mode mode = Mode::Paths, const GameObject* copyRoot = nullptr)
        : mode_(mode), root_(copyRoot) {}
    nlohmann::json object(const GameObject* go) const;
    nlohmann::json component(const Component* c) const;
    nlohmann::json asset(const Asset* a) const;
    // Copy mode: objects outside the copied tree, kept by index so the copy can point at them.
    const std::vector<std::weak_ptr<GameObject>>& externals() const { return externals_; }

private:
    Mode mode_;
    const GameObject* root_;
    mutable std::vector<std::weak_ptr<GameObject>> externals_;
};

}  // namespace engine

#pragma once
#include "engine/core/Ref.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <string>
#include <string_view>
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
    // The first live component of `go` that `matches` accepts and, unless `wanted` is empty, is
    // registered under that name.
    Ref<Component> componentOf(const GameObject& go, const std::string& wanted, const std::function<bool(Component&)>& matches);

    void error(const std::string& message);
    // A whole number within [lo, hi] (a float with no fraction counts); anything else is an error.
    bool readInteger(const nlohmann::json& j, long long lo, long long hi, long long& out);
    // A finite number within ±limit, and within the bound of content read from files.
    bool readReal(const nlohmann::json& j, double limit, double& out);
    // The largest value of T that readInteger can hand back.
    template <class T>
    static constexpr long long clampedMax() {
        return static_cast<unsigned long long>(std::numeric_limits<T>::max()) >
                       static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                   ? std::numeric_limits<long long>::max()
                   : static_cast<long long>(std::numeric_limits<T>::max());
    }
    void push(std::string_view key) {
        marks_.push_back(pointer_.size());
        pointer_ += '/';
        pointer_ += key;
    }
    void pop() {
        pointer_.resize(marks_.back());
        marks_.pop_back();
    }
    // Where the value being read is; kept as one text, since it is read only for a message.
    const std::string& pointer() const { return pointer_; }
    const std::vector<ContentError>& errors() const { return errors_; }
    bool failed() const { return !errors_.empty(); }
    std::string file;

protected:
    // Goes back to a pointer kept earlier, for values bound after their entry was read.
    void restorePointer(const std::string& pointer) {
        pointer_ = pointer;
        marks_.clear();
    }

    std::vector<ContentError> errors_;
    // Content files keep their numbers within this: nothing in the game needs more, and sizes or
    // masses past it break the physics.
    double contentBound_ = std::numeric_limits<double>::infinity();

private:
    std::string pointer_;
    std::vector<std::size_t> marks_;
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

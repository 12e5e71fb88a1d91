#pragma once
#include "engine/core/Ref.h"

#include <unordered_map>

namespace engine {

class GameObject;
class ValueReader;
class ValueWriter;

// Carries field values from a tree to its copy without writing them as content, ending in what
// writing and reading them back would give: references into the tree move to the copy, others
// keep their target, and whatever content would refuse is refused by the reader with its message.
class ValueCopier {
public:
    ValueCopier(ValueReader& reader, ValueWriter& writer) : reader_(reader), writer_(writer) {}

    void pair(const GameObject& original, GameObject& copy) { counterparts_.emplace(&original, &copy); }
    // The copy of `original` when it is part of the copied tree, otherwise `original` itself.
    Ref<GameObject> object(const GameObject& original) const;

    // What content would go through: the reader takes messages and finds assets and components,
    // and the pair carries the rare values that are copied the content way.
    ValueReader& reader() const { return reader_; }
    ValueWriter& writer() const { return writer_; }

private:
    ValueReader& reader_;
    ValueWriter& writer_;
    std::unordered_map<const GameObject*, GameObject*> counterparts_;
};

}  // namespace engine

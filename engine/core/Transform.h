#pragma once
#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace engine {

// Local pose, parent and ordered children; the world pose is derived from the parents.
// Axes: +x right, +y up, +z forward.
class Transform : public Component {
public:
    ~Transform() override;

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalPosition(glm::vec3 p);
    void setLocalRotation(glm::quat q);
    void setLocalScale(glm::vec3 s);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void setPosition(glm::vec3 p);
    void setRotation(glm::quat q);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(glm::vec3 degrees);
    void setPositionAndRotation(glm::vec3 p, glm::quat q);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 transformPoint(glm::vec3 p) const;
    glm::vec3 inverseTransformPoint(glm::vec3 p) const;
    glm::vec3 transformDirection(glm::vec3 d) const;
    glm::vec3 inverseTransformDirection(glm::vec3 d) const;
    glm::vec3 transformVector(glm::vec3 v) const;
    glm::vec3 inverseTransformVector(glm::vec3 v) const;

    void translate(glm::vec3 delta, bool worldSpace = false);
    void rotate(glm::vec3 eulerDegrees, bool worldSpace = false);
    void rotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
    void lookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

    Transform* parent() const { return parent_; }
    Ref<Transform> parentRef() const;
    // keepWorldPose: the world pose stays where it is; otherwise the local pose is kept.
    void setParent(Transform* parent, bool keepWorldPose = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    Transform* find(std::string_view relativePath) const;
    Transform* root();
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    bool isChildOf(const Transform* other) const;

    // Incremented whenever this transform or a parent moves; physics and rendering compare it.
    unsigned version() const { return version_; }
    // Physics watches the transforms that carry its objects and keeps its note of what it placed
    // on one beside it (null: not watched). Each watched transform that moves is listed once until
    // the list is taken, so a query re-reads only what moved, without a look-up per move.
    void watchMoves(void* watch) { watch_ = watch; }
    void* moveWatch() const { return watch_; }
    // Hands over the watched transforms moved since the last call (null where one has since been
    // destroyed) and starts a new list; `into` is cleared first and keeps its storage for the next.
    static void takeWatchedMoves(std::vector<Transform*>& into);

private:
    friend class GameObject;
    friend class Engine;
    void markMoved();

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    unsigned version_ = 0;
    mutable glm::mat4 worldCache_{1.0f};
    mutable unsigned cachedVersion_ = ~0u;
    // The inverse, for children placed in world space every frame (traffic, walkers).
    mutable glm::mat4 inverseCache_{1.0f};
    mutable unsigned inverseVersion_ = ~0u;
    // The world rotation, read many times a step for every moving part.
    mutable glm::quat rotationCache_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable unsigned rotationVersion_ = ~0u;
    void* watch_ = nullptr;
    int listedAt_ = -1;
    inline static std::vector<Transform*> watchedMoves_;
};

}  // namespace engine

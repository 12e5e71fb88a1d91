/*
 * Keeps a tree of local poses and derives world poses from it on demand. Every change of pose ends
 * in markMoved, which raises the version of the transform and all its descendants; the cached
 * matrices and rotation are rebuilt when their stored version differs. World-space setters convert
 * through the parent and store a local value. Watched transforms that move are also gathered in
 * one static list, which takeWatchedMoves hands over.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace engine {

// The entry is nulled, not erased, because the other listed transforms remember their place by
// index.
Transform::~Transform() {
    if (listedAt_ >= 0) watchedMoves_[static_cast<std::size_t>(listedAt_)] = nullptr;
}

// Must follow every write to the local pose or a change of parent, or this transform and its
// descendants go on returning stale world poses. listedAt_ keeps a transform that moves several
// times from being listed twice.
void Transform::markMoved() {
    ++version_;
    if (watch_ && listedAt_ < 0) {
        listedAt_ = static_cast<int>(watchedMoves_.size());
        watchedMoves_.push_back(this);
    }
    for (Transform* c : children_) c->markMoved();
}

// The swap gives the emptied storage of `into` to the next list. Resetting listedAt_ lets a
// transform be listed again, and also ends the nulling on destruction: entries already handed over
// are not cleared, so use them before any transform is destroyed.
void Transform::takeWatchedMoves(std::vector<Transform*>& into) {
    into.clear();
    into.swap(watchedMoves_);
    for (Transform* t : into)
        if (t) t->listedAt_ = -1;
}


void Transform::setLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    markMoved();
}

// Normalized so that rounding errors from repeated multiplication cannot build up into a rotation
// that also scales.
void Transform::setLocalRotation(glm::quat q) {
    localRotation_ = glm::normalize(q);
    markMoved();
}

void Transform::setLocalScale(glm::vec3 s) {
    localScale_ = s;
    markMoved();
}

glm::vec3 Transform::localEulerAngles() const { return Rotation::eulerAngles(localRotation_); }

void Transform::setLocalEulerAngles(glm::vec3 degrees) { setLocalRotation(Rotation::euler(degrees)); }

// Scale applies first, then rotation, then translation, then the parent's matrix. Comparing only
// the own version is enough, since a parent that moves raises its children's versions too.
glm::mat4 Transform::localToWorldMatrix() const {
    if (cachedVersion_ == version_) return worldCache_;
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::toMat4(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    worldCache_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    cachedVersion_ = version_;
    return worldCache_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    if (inverseVersion_ == version_) return inverseCache_;
    inverseCache_ = glm::inverse(localToWorldMatrix());
    inverseVersion_ = version_;
    return inverseCache_;
}

glm::vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

// Multiplies rotations alone, so scale in the parents has no effect on the result. A root needs no
// cache: its local rotation is the world rotation.
glm::quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (rotationVersion_ != version_) {
        rotationCache_ = parent_->rotation() * localRotation_;
        rotationVersion_ = version_;
    }
    return rotationCache_;
}

// The product of the scales along the parents, axis by axis. Rotations between them are ignored,
// so under a rotated parent with uneven scale it is only an approximation.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::setPosition(glm::vec3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

// Solves world = parent * local for the local rotation.
void Transform::setRotation(glm::quat q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const { return Rotation::eulerAngles(rotation()); }

void Transform::setEulerAngles(glm::vec3 degrees) { setRotation(Rotation::euler(degrees)); }

// Both at once, so the children hear of the move only once.
void Transform::setPositionAndRotation(glm::vec3 p, glm::quat q) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    markMoved();
}

// The axes come from the rotation alone and so keep length 1 whatever the scale.
glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::transformPoint(glm::vec3 p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f)); }

glm::vec3 Transform::inverseTransformPoint(glm::vec3 p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

// Only rotates, so length is kept; transformVector also applies scale. Neither adds the position.
glm::vec3 Transform::transformDirection(glm::vec3 d) const { return rotation() * d; }

glm::vec3 Transform::inverseTransformDirection(glm::vec3 d) const { return glm::inverse(rotation()) * d; }

// w = 0 drops the translation from the matrix, where the 1 in transformPoint keeps it.
glm::vec3 Transform::transformVector(glm::vec3 v) const { return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.0f)); }

glm::vec3 Transform::inverseTransformVector(glm::vec3 v) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(v, 0.0f));
}

// A local delta is turned by the rotation but not scaled: moving by 2 covers 2 world units even at
// scale 5.
void Transform::translate(glm::vec3 delta, bool worldSpace) {
    setPosition(position() + (worldSpace ? delta : transformDirection(delta)));
}

// Multiplying on the left turns about the world axes, on the right about the transform's own.
void Transform::rotate(glm::vec3 eulerDegrees, bool worldSpace) {
    glm::quat q = Rotation::euler(eulerDegrees);
    if (worldSpace) setRotation(q * rotation());
    else setLocalRotation(localRotation_ * q);
}

// Swings the offset from the point, then turns the transform by the same amount. Half a turn about
// +y around x = 1 takes x = 3 to x = -1.
void Transform::rotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
    glm::quat q = Rotation::angleAxis(degrees, axis);
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 dir = target - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    setRotation(Rotation::lookRotation(dir, worldUp));
}

Ref<Transform> Transform::parentRef() const { return parent_ ? refOf(parent_) : Ref<Transform>{}; }

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Walks down one name at a time, taking the first child that matches without going back to try a
// namesake. Empty parts and "." are skipped, so "a//./b" equals "a/b", and an empty path returns
// this transform.
Transform* Transform::find(std::string_view relativePath) const {
    const Transform* at = this;
    while (!relativePath.empty()) {
        std::size_t slash = relativePath.find('/');
        std::string_view name = relativePath.substr(0, slash);
        relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
        if (name.empty() || name == ".") continue;
        const Transform* next = nullptr;
        for (Transform* c : at->children_) {
            if (c->gameObject().name == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A root is looked up among its scene's roots; without a scene, or when not found there, it reads
// 0.
int Transform::siblingIndex() const {
    if (!parent_) {
        Scene* s = gameObject().scene();
        if (!s) return 0;
        const auto& roots = s->roots();
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == &gameObject()) return static_cast<int>(i);
        return 0;
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // Clamped after the removal, when the list is one shorter. Of three children, setAsLastSibling
    // asks for 3 and gets 2, the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    gameObject().reshaped();
}

void Transform::setAsLastSibling() {
    if (parent_) setSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::isChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// The world pose is read before the reparenting, since afterwards it would be derived from the new
// parent.
void Transform::setParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    if (parent && parent->isChildOf(this)) return;  // would make a loop
    glm::vec3 p = position();
    glm::quat q = rotation();
    glm::vec3 s = lossyScale();
    GameObject::reparent(gameObject(), parent);
    if (keepWorldPose) {
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // World scale 2 under a parent of scale 4 becomes local scale 0.5. On an axis where the
        // parent's scale is 0 the world value is used undivided.
        localScale_ = glm::vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z);
        setPosition(p);
        setRotation(q);
    }
    // Needed when the local pose is kept: no setter has run, yet the world pose has changed with
    // the parent.
    markMoved();
}

}  // namespace engine

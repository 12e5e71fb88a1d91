#pragma once
#include "engine/anim/AlphaChannel.h"
#include "engine/anim/TweenHandle.h"

#include <glm/vec3.hpp>

#include <functional>

namespace engine {

class GameObject;
class Object;
class Transform;

// Starting and controlling tweens on the current engine. Each tween runs for `duration` seconds
// with Easing::defaultEase unless told otherwise; movement tweens start from where the target is
// when their delay ends. Without the animation module a start is logged and returns id 0.
class Tween {
public:
    static TweenHandle move(Transform& target, glm::vec3 to, float duration);
    static TweenHandle moveLocal(Transform& target, glm::vec3 to, float duration);
    // One coordinate of the local position; the other two are left as they are each frame.
    static TweenHandle moveLocalX(Transform& target, float to, float duration);
    static TweenHandle moveLocalY(Transform& target, float to, float duration);
    static TweenHandle moveLocalZ(Transform& target, float to, float duration);
    // Local rotation to the Euler angles (degrees), along the shorter way.
    static TweenHandle rotateLocal(Transform& target, glm::vec3 eulerTo, float duration);
    static TweenHandle scale(Transform& target, glm::vec3 to, float duration);
    // Opacity of the object's canvas group, image or text (through AlphaChannel::find).
    static TweenHandle fade(GameObject& target, float to, float duration);
    static TweenHandle fade(const AlphaChannel& channel, float to, float duration);
    // A float from `from` to `to`, handed to onUpdate; ends with `owner` when one is given.
    static TweenHandle value(const Ref<Object>& owner, float from, float to, float duration,
                             std::function<void(float)> onUpdate);

    static void pause(int id);
    static void resume(int id);
    static void cancel(int id);
    static void cancelAll(const GameObject& object);
    static bool isTweening(int id);

private:
    static TweenHandle start(TweenSetup setup);
    static TweenHandle moveLocalAxis(Transform& target, int axis, float to, float duration);
    static TweenHandle vec3(Transform& target, glm::vec3 to, float duration, glm::vec3 (Transform::*get)() const,
                            void (Transform::*set)(glm::vec3));
};

}  // namespace engine

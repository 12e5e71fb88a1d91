#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Thrown when an empty handle is used; the callback boundary catches and logs it.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void throwMissingReference(const char* typeName);

// A weak handle to an engine object. Once the object is destroyed the handle reads as empty,
// and using it through -> throws MissingReferenceError instead of touching freed memory.
// Reading it costs a load and a flag, not a lock: the game is single-threaded, so an object whose
// count is not zero cannot be freed between the check and the use, and the plain pointer kept
// beside the weak one is good.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : ptr_(p), raw_(p.get()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.weak()), raw_(other.get()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const std::shared_ptr<U>& p) : ptr_(std::shared_ptr<T>(p)), raw_(p.get()) {}

    T* get() const { return alive(); }
    T* operator->() const { return require(); }
    T& operator*() const { return *require(); }
    explicit operator bool() const { return alive() != nullptr; }
    bool empty() const { return alive() == nullptr; }
    void reset() {
        ptr_.reset();
        raw_ = nullptr;
    }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    const std::weak_ptr<T>& weak() const { return ptr_; }
    std::shared_ptr<T> lock() const { return ptr_.lock(); }

    // A handle of a derived type, empty when the object is not one.
    template <class U>
    Ref<U> as() const {
        auto p = std::dynamic_pointer_cast<U>(ptr_.lock());
        if (p && p->destroyed()) return {};
        return Ref<U>(p);
    }

private:
    T* alive() const {
        if (!raw_ || ptr_.expired()) return nullptr;
        return raw_->destroyed() ? nullptr : raw_;
    }
    T* require() const {
        T* p = alive();
        if (!p) throwMissingReference(typeid(T).name());
        return p;
    }

    std::weak_ptr<T> ptr_;
    T* raw_ = nullptr;
};

}  // namespace engine

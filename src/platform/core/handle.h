// Generation-checked references to engine objects.
//
// Every GameObject and Component owns one slot in a process-wide table. A Handle names a slot
// and the generation it was issued with; once the object is destroyed the slot's generation
// moves on and every old handle resolves to nothing. Game code holds Ref<T>, never raw pointers
// across objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace platform {

class Object;

struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never issued: a default handle is always empty

    friend bool operator==(Handle, Handle) = default;
};

namespace handles {
Handle Acquire(Object* object);
void Release(Handle handle);
Object* Resolve(Handle handle);
inline bool IsAlive(Handle handle) { return Resolve(handle) != nullptr; }
}  // namespace handles

// The common base of everything a Handle can name.
class Object {
public:
    Object() : handle_(handles::Acquire(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { handles::Release(handle_); }

    Handle handle() const { return handle_; }

private:
    Handle handle_;
};

// A typed, non-owning reference that reads as empty once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(handles::Resolve(handle_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    Handle handle() const { return handle_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    Handle handle_;
};

}  // namespace platform

// Generation-checked references to engine objects.
//
// Each engine has a table of its live objects; every GameObject and Component in its scene owns
// one slot. A Handle names the table, a slot and the generation it was issued with; once the
// object is destroyed the slot's generation moves on and every old handle resolves to nothing.
// Because a handle names its table, a handle from one engine never resolves in another. Game
// code holds Ref<T>, never raw pointers across objects.
//
// A handle must not be read after its engine is gone (the table goes with it); everything that
// holds handles lives in, or inside the life of, the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace platform {

class Object;
class HandleTable;

struct Handle {
    HandleTable* table = nullptr;  // null: the empty handle
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    friend bool operator==(Handle, Handle) = default;
};

// Single-threaded by design: the engine runs on one main thread.
class HandleTable {
public:
    HandleTable() = default;
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    Handle Acquire(Object& object);
    void Release(Handle handle);
    // Null for an empty handle, a destroyed object, or a handle of another table.
    Object* Resolve(Handle handle) const {
        if (handle.table != this || handle.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;  // 0 is never issued
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

namespace handles {
// Resolves in the engine that issued the handle.
inline Object* Resolve(Handle handle) { return handle.table ? handle.table->Resolve(handle) : nullptr; }
inline bool IsAlive(Handle handle) { return Resolve(handle) != nullptr; }
}  // namespace handles

// The common base of everything a Handle can name.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        if (handle_.table) handle_.table->Release(handle_);
    }

    Handle handle() const { return handle_; }

protected:
    // An object outside any engine (a component not yet attached, or one a test makes on its
    // own) has no handle: references to it read as empty, as to a destroyed object.
    Object() = default;
    explicit Object(HandleTable& table) : handle_(table.Acquire(*this)) {}
    // Takes a slot in the engine the object joins; an object joins one engine, once.
    void Enlist(HandleTable& table);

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

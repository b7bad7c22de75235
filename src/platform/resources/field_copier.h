// Copies the fields of one object onto another of the same type, pointing every reference at
// the corresponding object of the copy. Instantiating a template runs it once per component.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/handle.h"
#include "platform/resources/field_traits.h"

namespace platform {

// Maps an object of the original tree to its counterpart in the copy (null for none).
class ObjectRemap {
public:
    virtual Object* operator()(const Object* original) const = 0;

protected:
    ~ObjectRemap() = default;
};

class FieldCopier {
public:
    FieldCopier(const void* from, void* to, const ObjectRemap& remap) : from_(from), to_(to), remap_(remap) {}

    template <class T>
    void operator()(const char*, T& field) {
        Copy(SourceOf(field), field);
    }
    // A copy takes what a load already checked.
    template <class T>
    void operator()(const char* name, T& field, const FieldRange<T>&) {
        (*this)(name, field);
    }

private:
    // Both objects have the same type, so a field sits at the same offset in each: visiting the
    // destination alone finds the source, with no list of field addresses to build.
    template <class T>
    const T& SourceOf(T& field) const {
        const std::ptrdiff_t offset = reinterpret_cast<char*>(&field) - static_cast<char*>(to_);
        return *reinterpret_cast<const T*>(static_cast<const char*>(from_) + offset);
    }

    template <class T>
    void Copy(const T& from, T& to) {
        to = from;
    }

    template <class U>
    void Copy(const Ref<U>& from, Ref<U>& to) {
        U* target = from.get();
        to = target ? static_cast<U*>(remap_(target)) : nullptr;
    }

    template <class X>
    void Copy(const std::vector<X>& from, std::vector<X>& to) {
        if constexpr (HoldsRefs<X>::value) {
            to.resize(from.size());
            for (std::size_t i = 0; i < from.size(); ++i) Copy(from[i], to[i]);
        } else {
            to = from;
        }
    }

    template <FieldRecord R>
    void Copy(const R& from, R& to) {
        FieldCopier nested(&from, &to, remap_);
        to.fields(nested);
    }

    const void* from_;
    void* to_;
    const ObjectRemap& remap_;
};

}  // namespace platform

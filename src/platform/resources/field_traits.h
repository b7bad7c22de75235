// What the field visitors need to know about a field's type.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/handle.h"
#include "platform/resources/asset_ref.h"
#include "platform/resources/field_range.h"

namespace platform {

// A visitor that does nothing: only used to ask whether a type declares fields(V&).
struct FieldProbe {
    template <class T>
    void operator()(const char*, T&) {}
    template <class T>
    void operator()(const char*, T&, const FieldRange<T>&) {}
};

// A nested record: a plain struct with its own fields(V&), read from a JSON object.
template <class T>
concept FieldRecord = std::is_class_v<T> && requires(T& t, FieldProbe& probe) {
    t.fields(probe);
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// Whether a value of this type may hold references that a copy must point into itself.
// Records are assumed to, since only a visit can tell.
template <class T>
struct HoldsRefs : std::bool_constant<IsRef<T>::value || FieldRecord<T>> {};
template <class T>
struct HoldsRefs<std::vector<T>> : HoldsRefs<T> {};

template <class>
inline constexpr bool kAlwaysFalse = false;

}  // namespace platform

// A reference to an engine object through an interface it implements, where the interface is
// not an engine object itself (a game's host interfaces, which a component implements beside
// its Component base). Like Ref it holds only the generation-checked handle, so it reads as
// empty once the object is destroyed and copies as cheaply as a Ref; each read pays one
// dynamic_cast to reach the interface.
#pragma once

#include <cstddef>

#include "platform/core/handle.h"

namespace platform {

template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    // An implementer that is not an engine object reads as empty.
    InterfaceRef(I* target) {
        if (const auto* object = dynamic_cast<const Object*>(target)) handle_ = object->handle();
    }
    InterfaceRef(I& target) : InterfaceRef(&target) {}

    I* get() const { return dynamic_cast<I*>(handles::Resolve(handle_)); }
    I* operator->() const { return get(); }
    I& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    Handle handle() const { return handle_; }

private:
    Handle handle_;
};

}  // namespace platform

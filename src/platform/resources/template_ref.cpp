/*
 * Turns a stored path into its template on demand, asking the resources on every use and keeping
 * no pointer to the result.
 */
#include "platform/resources/template_ref.h"

#include <stdexcept>

#include "platform/resources/resources.h"

namespace platform {

const Template& TemplateRef::Load() const {
    if (!resources_) throw std::logic_error("an empty template reference was loaded");
    return resources_->Load(path_);
}

GameObject& TemplateRef::Instantiate(Scene& scene, Transform* parent) const {
    return Load().Instantiate(scene, parent);
}

}  // namespace platform

// Writes a live tree back as a template (without nesting) that Resources::Load reads into an
// equal tree: for tools and round trips. Components of unregistered types are left out, and
// references that leave the tree are written as null.
#pragma once

#include "platform/resources/json_fwd.h"

namespace platform {

class GameObject;
class Resources;

void WriteTemplate(GameObject& root, const Resources& resources, Json& out);

}  // namespace platform

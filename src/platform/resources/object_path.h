// Paths between objects of one tree, as templates write references: names separated by "/",
// ".." for the parent, "." for the object itself, and a leading "/" for the template's root.
// "Turret1", "../Holes/Hole2", ".". A name picks the first child of that name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class GameObject;

// The object that path names, starting at from and never leaving root's subtree; null with the
// reason in problem when there is none.
GameObject* FindObjectByPath(GameObject& from, GameObject& root, std::string_view path, std::string& problem);

// The path from `from` to `to` that FindObjectByPath reads back, or nothing when `to` lies
// outside boundary's subtree or a name on the way does not pick it out.
std::optional<std::string> PathBetween(const GameObject& from, const GameObject& to, const GameObject& boundary);

}  // namespace platform

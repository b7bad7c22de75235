/*
 * Resolves a written path to an object, and works out the path from one object to another. Both
 * directions share the same first-match look-up of children, so PathBetween gives a path only
 * where each name on the way down picks out the intended object. Paths follow the current names
 * and sibling order, so a rename or reorder can make an earlier one stale.
 */
#include "platform/resources/object_path.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"

namespace platform {
namespace {

GameObject* ChildNamed(const GameObject& parent, std::string_view name) {
    for (Transform* child : parent.transform().children())
        if (child->gameObject().name() == name) return &child->gameObject();
    return nullptr;
}

GameObject* ParentOf(const GameObject& object) {
    Transform* parent = object.transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

// A name that FindObjectByPath would read as this very child.
bool Addressable(const GameObject& child) {
    const std::string& name = child.name();
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return false;
    // Of two siblings named "Hole" only the first passes, since the look-up never gets to the
    // second.
    const GameObject* parent = ParentOf(child);
    return parent && ChildNamed(*parent, name) == &child;
}

}  // namespace

GameObject* FindObjectByPath(GameObject& from, GameObject& root, std::string_view path, std::string& problem) {
    if (path.empty()) {
        problem = "the path is empty";
        return nullptr;
    }
    GameObject* current = &from;
    if (path.front() == '/') {
        current = &root;
        path.remove_prefix(1);
        // A lone "/" is the root itself; the loop would refuse the empty rest as an empty name.
        if (path.empty()) return current;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find('/', start);
        const std::string_view name = path.substr(start, end == std::string_view::npos ? end : end - start);
        // Catches "a//b" and also a trailing slash, which leaves nothing after it.
        if (name.empty()) {
            problem = "the path has an empty name";
            return nullptr;
        }
        if (name == "..") {
            if (current == &root) {
                problem = "the path leaves the template";
                return nullptr;
            }
            current = ParentOf(*current);
        } else if (name != ".") {
            GameObject* child = ChildNamed(*current, name);
            if (!child) {
                problem = "\"" + current->name() + "\" has no child named \"" + std::string(name) + "\"";
                return nullptr;
            }
            current = child;
        }
        if (end == std::string_view::npos) return current;
        start = end + 1;
    }
}

std::optional<std::string> PathBetween(const GameObject& from, const GameObject& to, const GameObject& boundary) {
    // from's ancestors up to the boundary, itself first.
    std::vector<const GameObject*> up;
    for (const GameObject* o = &from;; o = ParentOf(*o)) {
        // from must lie under the boundary too: running out of parents first gives no path.
        if (!o) return std::nullopt;
        up.push_back(o);
        if (o == &boundary) break;
    }
    // Climb from `to` until we meet one of them, collecting the names on the way down.
    std::vector<const GameObject*> down;
    const GameObject* meet = &to;
    while (std::find(up.begin(), up.end(), meet) == up.end()) {
        if (!Addressable(*meet)) return std::nullopt;
        down.push_back(meet);
        meet = ParentOf(*meet);
        if (!meet) return std::nullopt;
    }
    std::string path;
    // The index in up is the number of climbs. From A/X to B/Y under one root, up holds X, A,
    // root; the root is met at index 2, which gives "../../B/Y".
    const auto climbs = std::find(up.begin(), up.end(), meet) - up.begin();
    for (std::ptrdiff_t i = 0; i < climbs; ++i) path += path.empty() ? ".." : "/..";
    for (auto it = down.rbegin(); it != down.rend(); ++it) path += (path.empty() ? "" : "/") + (*it)->name();
    return path.empty() ? "." : path;
}

}  // namespace platform

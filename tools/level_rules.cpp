/*
 * Instantiates the scene and each template into a scratch engine and inspects the resulting
 * objects without running a frame. CheckLevelRules first finds the scene's game manager for its
 * colour schemes, then gives each template a Checker of its own and collects the errors. The
 * obstacle rule covers every template, the others only those with a LevelController on the root.
 * Copies are not removed between templates, but each check walks down from its own root, so they
 * do not mix. The pointers to parts, turrets and the game manager refer to objects in the scratch
 * scene and must not outlive it.
 */
#include "tools/level_rules.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "elements/ball_turret_controller.h"
#include "elements/bomb_controller.h"
#include "elements/escape_trigger_controller.h"
#include "elements/gem_controller.h"
#include "elements/hole_controller.h"
#include "elements/obstacle_hit_controller.h"
#include "elements/portal_controller.h"
#include "elements/waypoint_controller.h"
#include "flow/game_manager.h"
#include "level/level_controller.h"
#include "level/movable_part_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_layers.h"
#include "platform/resources/resource_path.h"
#include "platform/resources/resources.h"
#include "tutorial/tutorial_controller.h"
#include "tutorial/tutorial_step_controller.h"

namespace ballroute {
namespace {

constexpr std::size_t kMaxTurretsPerSequence = 4;
// The catalogue folder of the levels that are about their waypoints.
constexpr std::string_view kWaypointLevelFolder = "levels/waypoints/";

// "Level/Parts/Gate": how the errors name an object.
std::string ObjectPath(const platform::GameObject& object) {
    // Starts with the object's own name and puts each ancestor's in front on the way up, so the
    // root comes first.
    std::string path = object.name();
    for (const platform::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

std::string Quoted(const platform::GameObject& object) { return "\"" + ObjectPath(object) + "\""; }

template <class T>
bool Has(const platform::GameObject& object) {
    return object.GetComponent<T>() != nullptr;
}

// The kind of level element an object carries, or null for none.
const char* ElementKind(const platform::GameObject& object) {
    // The first match names the object when it carries several kinds, so the order matters. Null
    // tells NestedElements that the object may sit at any depth, as obstacles do.
    if (Has<BallTurretController>(object)) return "turret";
    if (Has<HoleController>(object)) return "hole";
    if (Has<PortalController>(object)) return "portal";
    if (Has<BombController>(object)) return "bomb";
    if (Has<GemController>(object)) return "gem";
    if (Has<WaypointController>(object)) return "waypoint";
    if (Has<MovablePartController>(object)) return "movable part";
    if (Has<EscapeTriggerController>(object)) return "escape trigger";
    return nullptr;
}

// The colour schemes that the levels are measured against. The manager stays null when the scene
// is absent, does not load or has no manager, and BallColours then does nothing. The file name
// serves only the error text.
struct SceneSchemes {
    std::string file;
    const GameManager* gameManager = nullptr;
};

// Applies the rules to one template and gathers what it finds, going on after a fault so that one
// run shows them all. It keeps a reference to the scene's schemes, which must outlive it.
class Checker {
public:
    Checker(std::string file, const SceneSchemes& scene) : file_(std::move(file)), scene_(scene) {}

    // Obstacles can sit in templates that are not levels, so their layer is checked before asking
    // for a LevelController.
    void Template(const platform::GameObject& root) {
        Obstacles(root);
        if (const LevelController* level = root.GetComponent<LevelController>()) Level(root, *level);
    }

    std::vector<platform::ContentError> errors;

private:
    // The second argument, where Waypoints gives "/children", stays empty here because the detail
    // names the object by its path.
    void Fault(const platform::GameObject& object, const std::string& detail) {
        errors.emplace_back(file_, "", "object " + Quoted(object) + ": " + detail);
    }

    // Checks the object itself and then everything below it, at any depth.
    void Obstacles(const platform::GameObject& object) {
        if (Has<ObstacleHitController>(object) && object.layer() != platform::kLayerLevel)
            Fault(object, "an obstacle on layer " + std::to_string(object.layer()) + ": obstacles belong on layer " +
                              std::to_string(platform::kLayerLevel) + ", where the parts' sweeps see them");
        for (const platform::Transform* child : object.transform().children()) Obstacles(child->gameObject());
    }

    // Walks the root's children, where elements belong, and searches from the grandchildren down
    // for elements that are too deep. The rules after the loop look at the level as a whole.
    void Level(const platform::GameObject& root, const LevelController& level) {
        for (const platform::Transform* child : root.transform().children()) {
            const platform::GameObject& element = child->gameObject();
            for (const platform::Transform* inner : element.transform().children()) {
                // With a movable part Gate, a portal at Level/Gate/Portal is allowed, while
                // Level/Gate/Frame/Portal is reported: Frame is no portal, so the search goes into
                // it and finds one.
                const bool riding = Has<MovablePartController>(element) && Has<PortalController>(inner->gameObject());
                if (!riding) NestedElements(inner->gameObject());
            }
            if (const auto* part = element.GetComponent<MovablePartController>()) RotatePart(*part);
        }
        Turrets(root, level);
        CompletionConditions(root, level);
        Waypoints(root);
        if (const auto* tutorial = root.GetComponent<TutorialController>()) TutorialParts(root, *tutorial);
    }

    // A step or a completion scenario of the tutorial that names a part the level does not have
    // never completes.
    void TutorialParts(const platform::GameObject& root, const TutorialController& tutorial) {
        // Shared by the steps and the completion scenario. The null test must come first, since
        // the second test reads the part's transform. A part nested deeper in the level fails just
        // like one from elsewhere, because only the root itself is accepted as parent.
        auto check = [&](const MovablePartController* part, const std::string& where) {
            if (!part)
                Fault(root, where + " names no part");
            else if (part->transform().parent() != &root.transform())
                Fault(root, where + " names " + Quoted(part->gameObject()) +
                                ", which is not one of the level's parts (the parts are the root's direct children)");
        };
        // An empty step slot gets its own fault, as there is no assignedPart to read from it. For
        // a filled slot the text reads, for example, TutorialController.tutorialSteps[0]
        // ("Level/Steps/First").assignedPart names no part.
        for (std::size_t i = 0; i < tutorial.tutorialSteps.size(); ++i) {
            const std::string where = "TutorialController.tutorialSteps[" + std::to_string(i) + "]";
            if (const TutorialStepController* step = tutorial.tutorialSteps[i].get())
                check(step->assignedPart.get(), where + " (" + Quoted(step->gameObject()) + ").assignedPart");
            else
                Fault(root, where + " names no step");
        }
        const auto& parts = tutorial.levelCompleteConfig.parts;
        for (std::size_t i = 0; i < parts.size(); ++i)
            check(parts[i].get(), "TutorialController.levelCompleteConfig.parts[" + std::to_string(i) + "]");
    }

    void Waypoints(const platform::GameObject& root) {
        // The prefix ends in a slash, so a folder whose name merely begins with "waypoints" is not
        // held to this rule.
        if (!file_.starts_with(kWaypointLevelFolder)) return;
        // One waypoint among the direct children is enough. A deeper one does not count here and
        // is reported by NestedElements as well.
        for (const platform::Transform* child : root.transform().children())
            if (Has<WaypointController>(child->gameObject())) return;
        errors.emplace_back(file_, "/children",
                            "a level of the waypoints folder without a waypoint: the level's root needs a child with "
                            "a WaypointController");
    }

    // Callers pass only objects below a direct child of the root, so any element met here is out
    // of place. The search continues below a reported object, and each misplaced element gets its
    // own fault.
    void NestedElements(const platform::GameObject& object) {
        if (const char* kind = ElementKind(object))
            Fault(object, std::string("a ") + kind +
                              " below a direct child of the level root: the level finds its elements only among "
                              "its direct children (a portal may also sit directly under a movable part)");
        for (const platform::Transform* child : object.transform().children()) NestedElements(child->gameObject());
    }

    void RotatePart(const MovablePartController& part) {
        // Only rotate parts tell a direction by this point, so other types need none.
        if (part.movableType != MovablePartController::MovableType::Rotate) return;
        const platform::GameObject& object = part.gameObject();
        const platform::Transform* first = part.GetFirstRightRaycast();
        // The tests below need the point, so a part without one stops here with a single fault.
        if (!first) {
            Fault(object, "a rotate part without a right raycast point: it cannot tell which way it turns");
            return;
        }
        // A positive yaw turns +Z towards +X: a point at offset r from the pivot travels along
        // up x r = (r.z, 0, -r.x).
        const glm::vec3 r = first->position() - part.transform().position();
        // A point at r = (0, 0, 2) travels along (2, 0, 0). A forward axis of (1, 0, 0) gives a
        // dot product of 2 and passes; (-1, 0, 0) gives -2 and is a fault.
        const glm::vec3 travel{r.z, 0.0f, -r.x};
        const glm::vec3 forward = first->forward();
        const std::string point = Quoted(first->gameObject());
        // The height of r does not enter travel, so a point straight above the pivot counts as
        // standing on it. This case must come before the dot product, which would be near zero for
        // any axis and blame the direction instead. An axis at right angles to the travel also
        // fails, since it favours neither way.
        if (glm::length(travel) < 1e-4f)
            Fault(object, "its first right raycast point " + point +
                              " stands on the pivot, so it cannot tell which way the part turns");
        else if (glm::dot(forward, travel) <= 0.0f)
            Fault(object, "its first right raycast point " + point +
                              " faces against the way its edge travels as the yaw grows: its forward axis must point "
                              "along the edge's path when the part turns right");
    }

    void Turrets(const platform::GameObject& root, const LevelController& level) {
        std::vector<const BallTurretController*> turrets;
        for (const platform::Transform* child : root.transform().children())
            if (const auto* turret = child->gameObject().GetComponent<BallTurretController>()) turrets.push_back(turret);
        // None of the rules below applies to a level without turrets.
        if (turrets.empty()) return;

        // An ordered map, so faults come out by ascending sequence number.
        std::map<int, std::vector<const BallTurretController*>> bySequence;
        bool multiSequence = false;
        std::size_t scaleUp = 0;
        for (const BallTurretController* turret : turrets) {
            bySequence[turret->transitionSequenceNumber].push_back(turret);
            // One turret with the flag makes the whole level multi-sequence, which changes how
            // many colours it needs.
            multiSequence = multiSequence || turret->isSequenceTransition;
            if (turret->mode == TurretMode::ScaleUp) ++scaleUp;
        }
        // Sequences of 3 and 2 turrets need 3 ball colours in a multi-sequence level, since places
        // are counted afresh in each sequence; otherwise the same 5 turrets need 5.
        std::size_t largestSequence = 0;
        for (const auto& [sequence, members] : bySequence) {
            largestSequence = std::max(largestSequence, members.size());
            if (members.size() > kMaxTurretsPerSequence)
                Fault(root, std::to_string(members.size()) + " turrets in sequence " + std::to_string(sequence) +
                                ", from " + Quoted(members.front()->gameObject()) + ": at most " +
                                std::to_string(kMaxTurretsPerSequence) + " turrets may share a sequence");
        }

        // A single scale-up turret brings this rule in, but the share is taken over all turrets.
        // With 50 balls and 4 turrets the remainder is 2: each scale-up turret releases 12, and 2
        // balls are never released. The size is cast so that the arithmetic stays signed, like
        // ballCount.
        if (scaleUp > 0 && level.ballCount % static_cast<int>(turrets.size()) != 0) {
            const int share = level.ballCount / static_cast<int>(turrets.size());
            const int left = level.ballCount - share * static_cast<int>(turrets.size());
            Fault(root, "ballCount " + std::to_string(level.ballCount) + " does not divide evenly among its " +
                            std::to_string(turrets.size()) + " turrets: each scale-up turret releases " +
                            std::to_string(share) + " and " + std::to_string(left) +
                            (left == 1 ? " is" : " are") + " never released");
        }
        // Shooters of a multi-sequence level take their colour by their place in their sequence.
        BallColours(root, level, multiSequence ? largestSequence : turrets.size());
    }

    // needed is the number of colours the level's turrets take, as Turrets worked it out. A scheme
    // may hold more, but not fewer.
    void BallColours(const platform::GameObject& root, const LevelController& level, std::size_t needed) {
        if (!scene_.gameManager) return;
        const bool bonus = level.isBonusLevel;
        const auto& schemes =
            bonus ? scene_.gameManager->loading.bonusLevelColorSchemes : scene_.gameManager->loading.colorSchemes;
        const std::string list = bonus ? "bonusLevelColorSchemes" : "colorSchemes";
        // Each scheme is tested, not just the first, and each short one gets a fault with its
        // index.
        for (std::size_t i = 0; i < schemes.size(); ++i)
            if (schemes[i].ballColors.size() < needed)
                Fault(root, "its turrets take " + std::to_string(needed) + " ball colours, but GameManager." + list +
                                "[" + std::to_string(i) + "] in " + scene_.file + " holds " +
                                std::to_string(schemes[i].ballColors.size()));
    }

    // Holds conditions to the same rule as TutorialParts: a part must be named, and its parent
    // must be the level root. The indexes in the text lead to the entry, as in
    // completionConditionGroups[1].condition[0].
    void CompletionConditions(const platform::GameObject& root, const LevelController& level) {
        for (std::size_t g = 0; g < level.completionConditionGroups.size(); ++g) {
            const auto& conditions = level.completionConditionGroups[g].condition;
            for (std::size_t c = 0; c < conditions.size(); ++c) {
                const std::string where =
                    "completionConditionGroups[" + std::to_string(g) + "].condition[" + std::to_string(c) + "]";
                const MovablePartController* part = conditions[c].part.get();
                if (!part)
                    Fault(root, where + " names no part");
                else if (part->transform().parent() != &root.transform())
                    Fault(root, where + " names " + Quoted(part->gameObject()) +
                                    ", which is not one of the level's parts (the parts are the root's direct children)");
            }
        }
    }

    std::string file_;
    const SceneSchemes& scene_;
};

}  // namespace

std::vector<platform::ContentError> CheckLevelRules(platform::Resources& resources,
                                                    const std::vector<std::string>& templatePaths,
                                                    std::string_view scenePath) {
    // Copies that never wake: the batch stays open until the scratch engine goes.
    platform::Engine scratch;
    scratch.scene().BeginBatch();
    // Gives null only for a ContentError; any other exception ends the whole check. The scratch
    // scene owns the object returned.
    auto instantiate = [&](std::string_view path) -> platform::GameObject* {
        try {
            return &resources.Load(path).Instantiate(scratch.scene());
        } catch (const platform::ContentError&) {
            return nullptr;  // the template check reports it
        }
    };

    // Declared after the scratch engine, so it goes first and its manager pointer never dangles.
    SceneSchemes scene{platform::ResourceFile(scenePath), nullptr};
    if (resources.Exists(scenePath))
        if (platform::GameObject* root = instantiate(scenePath))
            scene.gameManager = root->GetComponentInChildren<GameManager>(true);

    std::vector<platform::ContentError> errors;
    for (const std::string& path : templatePaths) {
        platform::GameObject* root = instantiate(path);
        // A template that failed to load is passed over, and the rest are still checked.
        if (!root) continue;
        Checker check(platform::ResourceFile(path), scene);
        check.Template(*root);
        // The Checker ends with this round, so its errors can be moved out.
        for (platform::ContentError& error : check.errors) errors.push_back(std::move(error));
    }
    return errors;
}

}  // namespace ballroute

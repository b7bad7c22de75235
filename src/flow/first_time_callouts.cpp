/*
 * Creates the callouts for kinds the player has not met, hides them, and records which kinds a
 * level has shown. One table links each kind to its stored key and to the level's field for its
 * callout, and the loops over a level run on that table. Recording takes two steps: AddPlayedKinds
 * gathers the changes to store, and MarkPlayed sets the game's flags once they are written.
 */
#include "flow/first_time_callouts.h"

#include <array>

#include "elements/bomb_callout_controller.h"
#include "flow/game_manager.h"
#include "level/level_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace ballroute {
namespace {

struct KindRecord {
    CalloutKind kind;
    StoredKey key;
    // A pointer to member: it names a field, and level.*record.callout reads that field from a
    // given level.
    platform::Ref<BombCalloutController> LevelController::*callout;
};

// The array's size comes from kCalloutKindCount. A kind added without a row would leave an empty
// record whose null member pointer the loops would use.
constexpr std::array<KindRecord, kCalloutKindCount> kKinds{{
    {CalloutKind::Bomb, stored::kBombHasBeenPlayed, &LevelController::bombCallout},
    {CalloutKind::Hole, stored::kHoleHasBeenPlayed, &LevelController::holeCallout},
    {CalloutKind::Waypoint, stored::kWaypointHasBeenPlayed, &LevelController::waypointCallout},
    {CalloutKind::Portal, stored::kPortalHasBeenPlayed, &LevelController::portalCallout},
    {CalloutKind::Turret, stored::kTurretHasBeenPlayed, &LevelController::turretCallout},
}};

}  // namespace

bool FirstTimeCallouts::ShowsFirstTimeCallout(CalloutKind kind) const {
    return !PlayedBefore(kind) && !game_.enableTestMode && !game_.disableTutorials;
}

BombCalloutController* FirstTimeCallouts::InstantiateCallout(CalloutKind kind, const glm::vec3& position,
                                                             LevelController& level) {
    const platform::TemplateRef& prefab = Template(kind);
    if (!prefab) return nullptr;
    // Parented to the level, so the copy belongs to the level's hierarchy; its position is set
    // afterwards.
    platform::GameObject& copy = prefab.Instantiate(engine().scene(), &level.transform());
    copy.transform().SetPosition(position);
    // Null when the template's root carries no callout controller, although the copy then still
    // exists.
    auto* callout = copy.GetComponent<BombCalloutController>();
    if (callout) callout->InitCallout(position);
    return callout;
}

void FirstTimeCallouts::HideCallouts(LevelController& level) {
    for (const KindRecord& record : kKinds)
        if (const auto& callout = level.*record.callout) callout->HideCallout();
}

void FirstTimeCallouts::AddPlayedKinds(const LevelController& level, stored::Changes& changes) const {
    for (const KindRecord& record : kKinds)
        if (level.*record.callout) stored::AddFlag(changes, record.key, true);
}

void FirstTimeCallouts::MarkPlayed(const LevelController& level) {
    for (const KindRecord& record : kKinds)
        if (level.*record.callout) PlayedBefore(record.kind) = true;
}

const platform::TemplateRef& FirstTimeCallouts::Template(CalloutKind kind) const {
    switch (kind) {
    case CalloutKind::Bomb: return bombCalloutPrefab;
    case CalloutKind::Hole: return holeCalloutPrefab;
    case CalloutKind::Waypoint: return waypointCalloutPrefab;
    case CalloutKind::Portal: return portalCalloutPrefab;
    case CalloutKind::Turret: break;
    }
    return turretCalloutPrefab;
}

// Const yet returns a writable reference, because the flags belong to the game and not to this
// object. MarkPlayed sets them through it.
bool& FirstTimeCallouts::PlayedBefore(CalloutKind kind) const {
    switch (kind) {
    case CalloutKind::Bomb: return game_.hasBombBeenPlayedBefore;
    case CalloutKind::Hole: return game_.hasHoleBeenPlayedBefore;
    case CalloutKind::Waypoint: return game_.hasWaypointBeenPlayedBefore;
    case CalloutKind::Portal: return game_.hasPortalBeenPlayedBefore;
    case CalloutKind::Turret: break;
    }
    return game_.hasTurretBeenPlayedBefore;
}

}  // namespace ballroute

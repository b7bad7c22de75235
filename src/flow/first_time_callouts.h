// First-time callouts: the game makes one from its template when a level asks (only for kinds
// the player has never played, not in test mode nor with tutorials disabled), hides a level's
// callouts at the player's first finished move, and records the kinds a level showed as played
// when the player moves on to the next level, in the same commit as the coins and gems.
#pragma once

#include <glm/vec3.hpp>

#include "elements/callout_kind.h"
#include "flow/game_concern.h"
#include "flow/stored_progress.h"
#include "platform/resources/template_ref.h"

namespace ballroute {

class BombCalloutController;
class LevelController;

class FirstTimeCallouts final : public GameConcern {
public:
    using GameConcern::GameConcern;

    platform::TemplateRef bombCalloutPrefab;
    platform::TemplateRef holeCalloutPrefab;
    platform::TemplateRef waypointCalloutPrefab;
    platform::TemplateRef portalCalloutPrefab;
    platform::TemplateRef turretCalloutPrefab;

    template <class V>
    void fields(V& v) {
        v("bombCalloutPrefab", bombCalloutPrefab);
        v("holeCalloutPrefab", holeCalloutPrefab);
        v("waypointCalloutPrefab", waypointCalloutPrefab);
        v("portalCalloutPrefab", portalCalloutPrefab);
        v("turretCalloutPrefab", turretCalloutPrefab);
    }

    bool ShowsFirstTimeCallout(CalloutKind kind) const;
    // Under the level's root at position; null without a template.
    BombCalloutController* InstantiateCallout(CalloutKind kind, const glm::vec3& position, LevelController& level);
    void HideCallouts(LevelController& level);
    // The kinds whose callout the level made, as stored changes; MarkPlayed sets the game's flags
    // once they are written.
    void AddPlayedKinds(const LevelController& level, stored::Changes& changes) const;
    void MarkPlayed(const LevelController& level);

private:
    const platform::TemplateRef& Template(CalloutKind kind) const;
    bool& PlayedBefore(CalloutKind kind) const;
};

}  // namespace ballroute

// The pools: balls, gem-hit and bomb-hit effects, the coin images of the win and of the end
// sequence, and the sequence markers, made once at preload and handed out in ring order for the
// rest of the run, with no check whether an entry is still in use. Pooled objects belong to no
// level and survive level changes.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "flow/game_concern.h"
#include "platform/core/handle.h"
#include "platform/resources/field_range.h"
#include "platform/resources/template_ref.h"

namespace platform {
class GameObject;
class Image;
class RectTransform;
}  // namespace platform

namespace ballroute {

class GamePools final : public GameConcern {
public:
    using GameConcern::GameConcern;

    platform::TemplateRef ballPrefab;
    int ballPoolSize = 300;
    platform::TemplateRef gemPrefab;
    int gemPoolSize = 5;
    platform::TemplateRef bombPrefab;
    int bombPoolSize = 5;
    platform::TemplateRef coinImagePrefab;
    // No level may award more coins in one win than there are coin images.
    int coinImageCount = 61;
    int endSequenceCoinImageCount = 20;
    // The parent of the win coins.
    platform::Ref<platform::RectTransform> coinImageContainer;
    // [0] the sequence start marker, [1] the end marker.
    std::vector<platform::TemplateRef> sequenceSpritePrefabs;

    // Run-time state, not content.
    int currentBallIndex = 0;
    std::vector<platform::Ref<platform::GameObject>> ballPool;
    // Where a ball waits in the pool: each one is handed out from here, not from where its last
    // level left it, so that a level runs the same whatever was played before it.
    glm::vec3 ballHomePosition{0.0f};
    glm::quat ballHomeRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 ballHomeScale{1.0f};
    int currentGemIndex = 0;
    std::vector<platform::Ref<platform::GameObject>> gemPool;
    int currentBombIndex = 0;
    std::vector<platform::Ref<platform::GameObject>> bombPool;
    std::vector<platform::Ref<platform::Image>> coinImages;
    std::vector<platform::Ref<platform::Image>> endSequenceCoinImages;
    int currentEndSequenceCoinImageIndex = 0;
    std::vector<platform::Ref<platform::GameObject>> sequenceStartSprites;
    std::vector<platform::Ref<platform::GameObject>> sequenceEndSprites;

    template <class V>
    void fields(V& v) {
        v("ballPrefab", ballPrefab);
        v("ballPoolSize", ballPoolSize, platform::Range(1, 1000));
        v("gemPrefab", gemPrefab);
        v("gemPoolSize", gemPoolSize, platform::Range(0, 100));
        v("bombPrefab", bombPrefab);
        v("bombPoolSize", bombPoolSize, platform::Range(0, 100));
        v("coinImagePrefab", coinImagePrefab);
        v("coinImageCount", coinImageCount, platform::Range(0, 1000));
        v("endSequenceCoinImageCount", endSequenceCoinImageCount, platform::Range(0, 1000));
        v("coinImageContainer", coinImageContainer);
        v("sequenceSpritePrefabs", sequenceSpritePrefabs);
    }

    // Made once, at preload.
    void InitSequenceSprites();
    void InitCoinImages();
    void InitGemPool();
    void InitBombPool();
    void InitBallPool();

    platform::GameObject* GetNextBallFromPool();
    platform::GameObject* GetNextGemFromPool();
    platform::GameObject* GetNextBombFromPool();
    void ActivateGemHitParticlesAtPosition(const glm::vec3& position);
    void ActivateBombHitParticlesAtPosition(const glm::vec3& position);
    void DeactivateAllBalls();
};

}  // namespace ballroute

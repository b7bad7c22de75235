// Small components and an asset kind that exercise every kind of content field.
#pragma once

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/resources/asset_ref.h"
#include "platform/resources/enum_names.h"
#include "platform/resources/field_range.h"
#include "platform/resources/resources.h"
#include "platform/resources/template_ref.h"

namespace testing_content {

enum class Mode { ScaleUp = 0, Shooter = 1 };
// The unnamed argument only selects the overload by its type. The names are what content may write
// for a mode, and the error for an unknown one lists them in this order.
constexpr auto EnumNames(Mode) {
    return std::array{platform::EnumName<Mode>{Mode::ScaleUp, "ScaleUp"},
                      platform::EnumName<Mode>{Mode::Shooter, "Shooter"}};
}

// An asset kind: read through its fields, no parser of its own. It may name another tint.
struct Tint {
    glm::vec4 color{1.0f};
    float strength = 1.0f;
    platform::AssetRef<Tint> fallback;

    template <class V>
    void fields(V& v) {
        v("color", color);
        v("strength", strength);
        v("fallback", fallback);
    }
};

// Counts Awake calls, to show that prototypes never wake.
inline int awakeCalls = 0;

class Turret final : public platform::Component {
public:
    int ballCount = 3;
    platform::Ref<platform::Transform> barrel;
    platform::AssetRef<Tint> tint;

    template <class V>
    void fields(V& v) {
        // Both ends are allowed: 99 is accepted and 100 is refused with "from 0 to 99".
        v("ballCount", ballCount, platform::Range(0, 99));
        v("barrel", barrel);
        v("tint", tint);
    }

    // What Awake saw: not fields, so never read or copied.
    bool barrelSetInAwake = false;
    // Remembers whether barrel was already resolved at this moment; looking at it after the load
    // could not tell an early Awake from a late one.
    void Awake() override {
        ++awakeCalls;
        barrelSetInAwake = static_cast<bool>(barrel);
    }
};

// Not a component but a plain record: it is read through its own fields inside the array of a
// ConditionGroup, and an error path runs through both, as in /groups/0/condition/0/value.
struct Condition {
    platform::Ref<Turret> part;
    float completionValue = 0.0f;

    template <class V>
    void fields(V& v) {
        v("part", part);
        v("completionValue", completionValue);
    }
};

struct ConditionGroup {
    std::vector<Condition> condition;

    template <class V>
    void fields(V& v) {
        v("condition", condition);
    }
};

class Hub final : public platform::Component {
public:
    int ballCount = 100;
    float delay = 0.25f;
    double precise = 0.0;
    bool bonus = false;
    std::string label;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 color{1.0f};
    glm::quat facing{1.0f, 0.0f, 0.0f, 0.0f};
    Mode mode = Mode::ScaleUp;
    std::vector<platform::Ref<Turret>> turrets;
    std::vector<ConditionGroup> groups;
    std::vector<int> counts;
    // vector<bool> packs its elements as bits and hands out proxies, so a visitor cannot bind a
    // bool& to one as it can to an element of counts.
    std::vector<bool> flags;
    std::vector<std::string> names;
    platform::Ref<platform::GameObject> marker;
    platform::Ref<Hub> self;
    platform::AssetRef<Tint> tint;
    std::shared_ptr<Tint> sharedTint;
    platform::TemplateRef spawn;

    template <class V>
    void fields(V& v) {
        v("ballCount", ballCount);
        // A value must fit a float before this range applies: -0.5 is told 0 to 60, but -1e39 gets
        // the limits of float.
        v("delay", delay, platform::Range(0.0f, 60.0f));
        v("precise", precise);
        v("bonus", bonus);
        v("label", label);
        v("size", size);
        v("offset", offset);
        v("color", color);
        v("facing", facing);
        v("mode", mode);
        v("turrets", turrets);
        v("groups", groups);
        v("counts", counts);
        v("flags", flags);
        v("names", names);
        v("marker", marker);
        v("self", self);
        v("tint", tint);
        v("sharedTint", sharedTint);
        v("spawn", spawn);
    }

    // The first turret's ball count as Awake saw it (-1: no turret was resolved).
    int firstTurretBallsInAwake = -1;
    void Awake() override {
        ++awakeCalls;
        // The list may be empty and a Ref may point at nothing, so both are tested before the
        // access.
        if (!turrets.empty() && turrets[0]) firstTurretBallsInAwake = turrets[0]->ballCount;
    }
};

// Needed once for each Resources, before it loads content. The texts are what JSON uses: Hub and
// Turret as a component's "type", tints as the key of a group of assets.
inline void RegisterTestContent(platform::Resources& resources) {
    resources.components().Register<Hub>("Hub");
    resources.components().Register<Turret>("Turret");
    resources.assets().RegisterKind<Tint>("tints");
}

inline std::filesystem::path FixtureDir() { return std::filesystem::path(BALLROUTE_TEST_CONTENT_DIR) / "resources"; }

// A content folder of its own for one test, removed afterwards.
class TempContent {
public:
    TempContent() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ballroute-content-XXXXXX").string();
        // mkdtemp writes the unique ending over the six X in place, so it needs a writable buffer,
        // and it creates the folder.
        dir_ = mkdtemp(pattern.data());
    }
    ~TempContent() { std::filesystem::remove_all(dir_); }
    // Two copies would each remove the same folder.
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    void Write(const std::string& file, const std::string& text) const {
        // ofstream creates a file but no folders, so the parents come first. The temporary stream
        // closes at the end of its statement, so the text is written out when Write returns.
        std::filesystem::create_directories((dir_ / file).parent_path());
        std::ofstream(dir_ / file) << text;
    }
    void CopyFixtures() const { std::filesystem::copy(FixtureDir(), dir_, std::filesystem::copy_options::recursive); }

private:
    std::filesystem::path dir_;
};

}  // namespace testing_content

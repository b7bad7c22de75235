// One entry of the level catalogue: where its template lives, or the template itself.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/resources/enum_names.h"
#include "platform/resources/template_ref.h"

namespace ballroute {

class LevelLoader {
public:
    // The folder of a level inside the base path.
    enum class ResourceLocation {
        Standard = 0,
        Easy = 1,
        AltBonusLevels = 2,
        ComplexEasy = 3,
        Diamonds = 4,
        MultiSequence = 5,
        Openings = 6,
        Pipes = 7,
        Portals = 8,
        Shooters = 9,
        ShootersNonBonus = 10,
        Triangles = 11,
        NotSpecified = 12,
    };
    friend constexpr auto EnumNames(ResourceLocation) {
        using N = platform::EnumName<ResourceLocation>;
        return std::array{
            N{ResourceLocation::Standard, "Standard"},
            N{ResourceLocation::Easy, "Easy"},
            N{ResourceLocation::AltBonusLevels, "AltBonusLevels"},
            N{ResourceLocation::ComplexEasy, "ComplexEasy"},
            N{ResourceLocation::Diamonds, "Diamonds"},
            N{ResourceLocation::MultiSequence, "MultiSequence"},
            N{ResourceLocation::Openings, "Openings"},
            N{ResourceLocation::Pipes, "Pipes"},
            N{ResourceLocation::Portals, "Portals"},
            N{ResourceLocation::Shooters, "Shooters"},
            N{ResourceLocation::ShootersNonBonus, "ShootersNonBonus"},
            N{ResourceLocation::Triangles, "Triangles"},
            N{ResourceLocation::NotSpecified, "NotSpecified"},
        };
    }

    // The level's resource name, the last element of its path.
    std::string name;
    ResourceLocation location = ResourceLocation::Standard;
    bool loadFromResources = true;
    // Used when loadFromResources is off.
    platform::TemplateRef levelPrefab;
    // When 1 or more, every loop after the first plays the entry at this index of the same track.
    int alternateLevelIndexOnReplay = 0;

    template <class V>
    void fields(V& v) {
        v("name", name);
        v("delimiter", delimiter_);
        v("basePath", basePath_);
        v("location", location);
        v("loadFromResources", loadFromResources);
        v("levelPrefab", levelPrefab);
        v("alternateLevelIndexOnReplay", alternateLevelIndexOnReplay);
    }

    // "levels/pipes/Level12" for Level12 in Pipes; "levels/Test" for Test in NotSpecified.
    std::string GetResourcePath() const;

    // The folder a location stands for; "" for NotSpecified and for a value outside the table.
    static std::string_view FolderOf(ResourceLocation location);

private:
    std::string_view GetLocationString() const { return FolderOf(location); }

    std::string delimiter_ = "/";
    std::string basePath_ = "levels";
};

}  // namespace ballroute

/*
 * Checks the skin catalogues a scene's game manager points at and returns the faults as a list.
 * CheckSkinCatalogues finds the manager and hands its template references on one by one;
 * CheckSkinCatalogue copies each template and inspects the data of its component. Both make their
 * copies in a scratch engine, so the running scene is not touched. Faults are collected, and
 * checking goes on as long as the later checks still have data to work on.
 */
#include "flow/skin_catalogue_check.h"

#include <string>

#include "flow/game_manager.h"
#include "platform/canvas/sprite_atlas.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/resources/enum_names.h"
#include "platform/resources/resource_path.h"
#include "platform/resources/resources.h"
#include "platform/resources/template.h"
#include "platform/resources/template_ref.h"
#include "skins/skin_catalogue.h"

namespace ballroute {
namespace {

// A kind without a listed name comes out as its number, so a message can still be built for a bad
// value.
std::string TypeName(SkinController::SkinType type) {
    for (const auto& entry : EnumNames(type))
        if (entry.value == type) return std::string(entry.name);
    return std::to_string(static_cast<int>(type));
}

bool SpriteExists(const std::string& name) { return platform::SpriteAtlas::Shared().Find(name) != nullptr; }

}  // namespace

std::vector<platform::ContentError> CheckSkinCatalogue(const platform::TemplateRef& catalogue,
                                                       SkinController::SkinType type, std::string_view field,
                                                       std::string_view sceneFile) {
    std::vector<platform::ContentError> errors;
    // There is no catalogue file to name here, so the error goes to the scene file.
    if (!catalogue) {
        errors.emplace_back(std::string(sceneFile), "",
                            "GameManager." + std::string(field) + ": names no skin catalogue (a template under skins/)");
        return errors;
    }
    const std::string file = platform::ResourceFile(catalogue.path());
    const platform::Template* loaded = nullptr;
    try {
        loaded = &catalogue.Load();
    } catch (const platform::ContentError&) {
        return errors;  // the template check reports a catalogue that does not load
    }
    // A copy that never wakes: the batch stays open until the scratch engine goes.
    platform::Engine scratch;
    scratch.scene().BeginBatch();
    const platform::GameObject& root = loaded->Instantiate(scratch.scene());
    const std::vector<platform::Component*> components = root.GetComponents<platform::Component>();
    const SkinCatalogue* found = nullptr;
    std::size_t at = 0;
    // The position matters as well as the component: a catalogue that is the second component
    // gives at = 1, and a negative price in entry 3 is then reported at
    // /components/1/skins/3/price.
    for (std::size_t i = 0; i < components.size() && !found; ++i) {
        found = dynamic_cast<const SkinCatalogue*>(components[i]);
        at = i;
    }
    if (!found) {
        errors.emplace_back(file, "", "the root carries no SkinCatalogue");
        return errors;
    }
    const std::string base = "/components/" + std::to_string(at);
    auto fault = [&](const std::string& path, const std::string& detail) { errors.emplace_back(file, base + path, detail); };

    // A wrong kind does not end the check; the entries are still examined below.
    if (found->skinType != type)
        fault("/skinType", "GameManager." + std::string(field) + " wants " + TypeName(type) + " skins, not " +
                               TypeName(found->skinType));
    const std::vector<SkinController>& skins = found->skins;
    // Stops here because skins.front() below needs at least one entry.
    if (skins.empty()) {
        fault("/skins", "no default entry: entry 0 is the look every player starts with");
        return errors;
    }
    if (skins.front().ComingSoon) fault("/skins/0/ComingSoon", "the default entry cannot be one still to come");
    for (std::size_t i = 0; i < skins.size(); ++i) {
        const SkinController& skin = skins[i];
        const std::string entry = "/skins/" + std::to_string(i);
        // Entries are compared with the catalogue's own kind, not the wanted one, so a consistent
        // catalogue in the wrong field gives one fault instead of one per entry.
        if (skin.skinType != found->skinType)
            fault(entry + "/skinType", TypeName(skin.skinType) + " skin in a catalogue of " +
                                           TypeName(found->skinType) + " skins");
        // An entry still to come is never worn, so it needs no material yet.
        if (!skin.ComingSoon && !skin.skinMaterial) fault(entry + "/skinMaterial", "missing material");
        if (skin.price < 0) fault(entry + "/price", "negative price " + std::to_string(skin.price));
        if (!SpriteExists(skin.skinImage)) fault(entry + "/skinImage", "no sprite \"" + skin.skinImage + "\"");
        // The pattern icon is optional, so an empty name passes; skinImage has no such exception.
        if (!skin.iconPattern.empty() && !SpriteExists(skin.iconPattern))
            fault(entry + "/iconPattern", "no sprite \"" + skin.iconPattern + "\"");
    }
    return errors;
}

std::vector<platform::ContentError> CheckSkinCatalogues(platform::Resources& resources, std::string_view scenePath) {
    if (!resources.Exists(scenePath)) return {};
    const platform::Template* loaded = nullptr;
    try {
        loaded = &resources.Load(scenePath);
    } catch (const platform::ContentError&) {
        return {};
    }
    // Must outlive the loop below: gm and the references in catalogues point into the copy made in
    // this engine.
    platform::Engine scratch;
    scratch.scene().BeginBatch();
    const platform::GameObject& root = loaded->Instantiate(scratch.scene());
    const GameManager* gm = root.GetComponentInChildren<GameManager>(true);
    if (!gm) return {};
    const std::string file = platform::ResourceFile(scenePath);
    std::vector<platform::ContentError> errors;
    const struct {
        const platform::TemplateRef& ref;
        SkinController::SkinType type;
        const char* field;
    } catalogues[] = {{gm->shop.floorSkins, SkinController::SkinType::Floor, "floorSkins"},
                      {gm->shop.barrierSkins, SkinController::SkinType::Part, "barrierSkins"},
                      {gm->shop.ballSkins, SkinController::SkinType::Ball, "ballSkins"}};
    for (const auto& c : catalogues)
        for (platform::ContentError& error : CheckSkinCatalogue(c.ref, c.type, c.field, file)) errors.push_back(error);
    return errors;
}

}  // namespace ballroute

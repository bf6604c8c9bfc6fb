#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/StaticReset.h"

namespace engine {
struct Template;
}

// Creates object templates by resource name: the selected gun, the level's enemy and base
// templates, and the gun-effects store. Its creation step runs before the level keeper's.
class PrefabLoader : public engine::Component {
public:
    // The scene's template loader, published at its creation step.
    inline static PrefabLoader* instance = nullptr;

    // Resource names of the gun templates, indexed by the saved gun index.
    std::vector<std::string> gunSetup;
    // Resource name of the gun-effects store template.
    std::string gunsEffecStoreName;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<PrefabLoader> m);

    // Publishes instance.
    void onCreate() override;
    void onDestroy() override;

    // Creates the gun-effects store at the scene's root.
    void LoadTheGunsEffectStore();
    // Creates the current level's base template under its levelData and its enemy template
    // under its planesParent.
    void LoadResourcesData();
    // Creates gun i of gunSetup in the current level, places it and gives it the aim limits
    // of its setup position.
    void loadResourcesGun(int i);

private:
    // The named template, or nullptr after the game's "not found" line.
    static const engine::Template* loadOrReport(const std::string& name);

    inline static engine::StaticReset reset_{[] { instance = nullptr; }};
};

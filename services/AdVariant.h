#pragma once

#include "toolkit/BaseScriptableType.h"
#include "toolkit/BaseScriptableTypeDatabase.h"
#include "toolkit/BaseScriptableTypeReference.h"

// An ad placement ("REVIVE PLAYER HEALTH", "RV Store Unlocked", "Gun Unlocked", "Level Complete").
// The ad pacing uses the placement's name alone; the record carries nothing of its own.
class AdVariant : public BaseScriptableType {};

// The scene's list of ad placements.
class AdVariantDatabase : public BaseScriptableTypeDatabase<AdVariant> {};

// A placement by name, made on the spot by the callers: AdVariantReference("Gun Unlocked").
class AdVariantReference : public BaseScriptableTypeReference<AdVariant> {
public:
    using BaseScriptableTypeReference::BaseScriptableTypeReference;
    AdVariant* data() override { return lookUp(); }
};

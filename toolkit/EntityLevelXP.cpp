/*
 * Counts XP towards a threshold that doubles with each level. AddXP and SetXP store the new value,
 * save it under the owner's id, then notify. Save and Load do nothing until Initialize has set an
 * owner.
 */
#include "toolkit/EntityLevelXP.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "toolkit/Database.h"
#include "toolkit/Entity.h"
#include "toolkit/SavedTree.h"

namespace {
constexpr const char* kKey = "levelxp";
}

void EntityLevelXP::reflect(engine::Reflector& r) {
    r.field("xp", xp);
    r.field("level", level);
}

double EntityLevelXP::xp2l() const {
    // Level 0 gives 10 and level 3 gives 80.
    return static_cast<double>(10.0f * std::pow(2.0f, static_cast<float>(level)));
}

bool EntityLevelXP::AddXP(double amt, bool surpressEvent) {
    double next = xp + amt;
    bool levelled = false;
    if (next >= xp2l()) {
        ++level;
        // The handler sees the new level but the old xp, and nothing is saved yet. From level 0
        // with xp 8, adding 50 passes 10 and ends at level 1 with xp 0.
        if (onLevelUp) onLevelUp();
        levelled = true;
        next = 0.0;
    }
    xp = next;
    Save();
    if (!surpressEvent && onXPChanged) onXPChanged();
    return levelled;
}

void EntityLevelXP::SetXP(double amt, bool surpressEvent) {
    // The level is not checked here; XP set past the threshold waits for a later AddXP.
    xp = amt;
    Save();
    if (!surpressEvent && onXPChanged) onXPChanged();
}

JsonTree EntityLevelXP::SerializeJSON() {
    JsonTree data = JsonTree::object();
    data["level"] = level;
    data["xp"] = xp;
    return data;
}

void EntityLevelXP::DeserializeJSON(const JsonTree& data) {
    // A damaged save must not push the level outside what an int holds.
    if (auto saved = numberMember(data, "level"))
        level = static_cast<int32_t>(std::clamp(*saved, 0.0, 1.0e9));
    if (auto saved = numberMember(data, "xp")) xp = *saved;
}

void EntityLevelXP::Save() {
    if (!owner()) return;
    Database::WriteAsync<std::string>(owner()->id, kKey, SerializeJSON().dump(), {});
}

void EntityLevelXP::Load() {
    if (!owner()) return;
    if (std::optional<JsonTree> data = readSavedTree(owner()->id, kKey)) DeserializeJSON(*data);
}

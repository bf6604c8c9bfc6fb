#pragma once

#include <functional>

#include "toolkit/EntityModule.h"

// A level with an experience counter on a doubling curve: level n needs 10 x 2^n XP. Gaining a
// level drops the surplus; at most one level per AddXP. Saves under "levelxp" after every change.
class EntityLevelXP : public EntityModule {
public:
    void reflect(engine::Reflector& r) override;

    // XP needed to complete the current level.
    virtual double xp2l() const;
    virtual bool WillLevelUp(double addXP) const { return xp + addXP >= xp2l(); }
    // Adds XP; true when a level was gained (onLevelUp runs even when events are suppressed).
    virtual bool AddXP(double amt, bool surpressEvent = false);
    virtual void SetXP(double amt, bool surpressEvent = false);
    virtual bool HasLevel(int lvl) const { return level >= lvl; }

    JsonTree SerializeJSON() override;
    void DeserializeJSON(const JsonTree& data) override;
    void Save() override;
    void Load() override;

    std::function<void()> onXPChanged = [] {};
    std::function<void()> onLevelUp = [] {};
    double xp = 0.0;
    int32_t level = 0;
};

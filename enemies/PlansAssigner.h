#pragma once

#include <vector>

#include "enemies/InPlaceShuffle.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

struct LevelInfo;

// A group of the level's objects, registered at the first frame. An aircraft group sends a
// random choice of as many of its members as the level has targets (an extra wave of the round
// sends its own count, and the level's own group the rest): they are switched on, set to the
// round's pace and listed as the level's enemies; the rest stay off. A base group lists all its members as
// the player's bases.
class PlansAssigner : public engine::Component {
public:
    // The group's members; an aircraft group shuffles them in place.
    std::vector<engine::Ref<engine::SceneObject>> planes;
    // The members are player bases, not aircraft.
    bool isPlayerBase = false;

    void reflect(engine::Reflector& r) override;
    // Registers the group in the level.
    void onStart() override;

    // Shuffles a list in place (the same shuffle as the waypoint loops').
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        ShuffleInPlace(list);
    }

private:
    int targetsToSend(const LevelInfo& level) const;
};

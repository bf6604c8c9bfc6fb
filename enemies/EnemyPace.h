#pragma once

namespace engine {
class SceneObject;
}

// Makes an enemy (and what it carries) faster and tougher for a harder round or difficulty:
// speed shortens its flight times and the pauses between its attacks and raises its forward
// speed; toughness raises the machine-gun hits it takes. Applied before the enemy's first frame,
// so every flight and attack it starts already runs at the new pace. Factors of 1 change nothing.
void ApplyEnemyPace(engine::SceneObject& enemy, float speed, float toughness);

#pragma once

#include <optional>
#include <string_view>

// How many aircraft the enemy template of a level can send into play: the planes of its
// PlansAssigner components that are not the player's bases, through the templates it includes.
// A level whose template sends fewer than its targets can never be won. Nothing when the count
// cannot be told from the content alone (the template cannot be loaded, or an override changes
// a PlansAssigner), so that no playable level is ever refused.
std::optional<int> EnemyTargetsSentBy(std::string_view templateName);

#pragma once

#include <string>

// The tally of the mission being played: the player's shots, the shots that hit an enemy, the
// kills and the game time from the start of play to the outcome. Counted by the guns and the
// hit feedback; started when play starts, stopped when the mission is lost or won, shown on the
// fail panel. One tally for the whole game; a new World starts it empty.
namespace MissionStats {

// Starts a new tally at that game time (seconds).
void Begin(double now);
// Stops the clock at that game time; counting shots and hits goes on but the time is kept.
void End(double now);
// One pull of the trigger: a sniper shot, a rocket, a machine-gun bullet or a release burst.
void CountShot();
// One shot that damaged an enemy; kill when it was the one that brought the enemy down.
void CountHit(bool kill);

int Shots();
int Hits();
int Kills();
// Seconds of game time played: up to now while running, up to the end once stopped.
double SecondsPlayed(double now);
// Hits per shot as a whole percent (rounded to nearest), 0 with no shots.
int AccuracyPercent();

// "KILLS 3   TIME 1:05   ACCURACY 60%", as the fail panel shows it.
std::string Summary(double now);

}  // namespace MissionStats

/*
 * Turns the results of an autopilot run into text, either a fixed-width table for a console or a
 * JSON document that can also be saved to a file. Both forms walk the levels once, adding up wins,
 * shots, kills and seconds as they go, so the totals are worked out afresh on each call and
 * nothing is stored. Revives and the seed appear only in the JSON.
 */
#include "app/autopilot/Report.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace app::autopilot {

std::string Report::table() const {
    std::string out = "mission  outcome     seconds  shots  kills  health  gun  reward  coins  progress\n";
    char line[128];
    int won = 0;
    int shots = 0;
    int kills = 0;
    double seconds = 0.0;
    for (const LevelResult& l : levels) {
        // The widths match the header's columns and add up to 80 characters and a newline, which
        // fits the buffer; snprintf cuts off a longer row instead of overrunning it.
        std::snprintf(line, sizeof line, "%7d  %-10s %8.1f %6d %6d %7.2f %4d %7d %6d %9.0f\n", l.mission,
                      l.outcome.c_str(), l.gameSeconds, l.shots, l.kills, static_cast<double>(l.playerHealth),
                      l.gun, l.reward, l.coins, static_cast<double>(l.unlockProgress));
        out += line;
        // Only the exact text "won" counts, so outcomes lost, won, unfinished give 1/3 in the
        // total.
        won += l.outcome == "won" ? 1 : 0;
        shots += l.shots;
        kills += l.kills;
        seconds += l.gameSeconds;
    }
    std::snprintf(line, sizeof line, "total    %d/%zu won %8.1f %6d %6d\n", won, levels.size(), seconds,
                  shots, kills);
    out += line;
    if (!gunsOwned.empty()) {
        out += "guns owned:";
        for (int gun : gunsOwned) out += " " + std::to_string(gun);
        out += "\n";
    }
    if (!failure.empty()) out += "stopped: " + failure + "\n";
    if (!saveProblem.empty()) out += "progress not saved: " + saveProblem + "\n";
    if (failedSaves > 0) out += "saves that failed on the way: " + std::to_string(failedSaves) + "\n";
    return out;
}

std::string Report::json(int indent) const {
    nlohmann::json doc;
    // Made an array up front so that a run without levels still gives [] under this key.
    doc["levels"] = nlohmann::json::array();
    int won = 0;
    int shots = 0;
    int kills = 0;
    double seconds = 0.0;
    for (const LevelResult& l : levels) {
        doc["levels"].push_back({{"mission", l.mission},
                                 {"outcome", l.outcome},
                                 {"gameSeconds", l.gameSeconds},
                                 {"shots", l.shots},
                                 {"kills", l.kills},
                                 {"playerHealth", l.playerHealth},
                                 {"gun", l.gun},
                                 {"revives", l.revives},
                                 {"reward", l.reward},
                                 {"coins", l.coins},
                                 {"unlockProgress", l.unlockProgress}});
        won += l.outcome == "won" ? 1 : 0;
        shots += l.shots;
        kills += l.kills;
        seconds += l.gameSeconds;
    }
    doc["totals"] = {{"levels", levels.size()},
                     {"won", won},
                     {"gameSeconds", seconds},
                     {"shots", shots},
                     {"kills", kills}};
    // Written even when empty, while the table leaves its line out.
    doc["gunsOwned"] = gunsOwned;
    doc["seed"] = seed;
    if (!failure.empty()) doc["failure"] = failure;
    // Only a run with trouble saving says so, so that the reports of other runs stay as they were.
    if (!saveProblem.empty()) {
        // This key is never written as true: its absence means no save problem was reported.
        doc["saved"] = false;
        doc["saveProblem"] = saveProblem;
    }
    // Independent of the problem above: a run can count failed saves and still end with everything
    // saved.
    if (failedSaves > 0) doc["failedSaves"] = failedSaves;
    return doc.dump(indent);
}

bool Report::writeJson(const std::filesystem::path& file) const {
    // Opening empties a file already there, and does not create a missing folder.
    std::ofstream out(file);
    if (!out) {
        engine::log::error("Cannot write the autopilot report to " + file.string());
        return false;
    }
    out << json(2) << '\n';
    return static_cast<bool>(out);
}

}  // namespace app::autopilot

#pragma once

// Preference key names of the game's saved progress.
struct GameConstants {
    static constexpr const char* LevelPlayerPref = "Level";
    static constexpr const char* TotalCashPref = "TotalCash";
    static constexpr const char* LevelPlayerPrefFake = "FakeLevel";
    // Prefix of the per-gun status keys, followed by the gun id.
    static constexpr const char* VehileStatusId = "VehicleStatusId";
    // Index of the selected gun: written by the store, read when the gun is loaded.
    static constexpr const char* SelectedVehicles = "SelectedVehicleId";
    static constexpr const char* CurrentWorldID = "WorldId";
};

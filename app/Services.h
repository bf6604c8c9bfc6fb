#pragma once

#include <filesystem>

#include "app/Options.h"

namespace app {

// The outside services of one run, as the command line chose them: the ad network, the remote
// parameters (read now, then reported fetched) and the analytics log. Installed in the current
// world; when it goes, the analytics log is written out and closed and the adverts end.
class ServicesSession {
public:
    ServicesSession(const Options& options, const std::filesystem::path& dataFolder);
    ~ServicesSession();
    ServicesSession(const ServicesSession&) = delete;
    ServicesSession& operator=(const ServicesSession&) = delete;
};

// The remote-parameter file of a run: the one asked for, else the data folder's
// remote-config.json when it exists; empty for none.
std::filesystem::path remoteConfigFile(const Options& options, const std::filesystem::path& dataFolder);

}  // namespace app

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/FileRemoteConfig.h"

// A remote-parameter file as the service (or a damaged disk) might leave it: read, then asked
// for the keys the game reads and for a few it never sets.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int file = [] {
        engine::log::setConsole(false);
        return memfd_create("remote-config", MFD_CLOEXEC);
    }();
    if (file < 0 || ftruncate(file, 0) != 0 || pwrite(file, data, size, 0) != static_cast<ssize_t>(size))
        return 0;
    const engine::services::FileRemoteConfig config("/proc/self/fd/" + std::to_string(file));
    for (const char* key : {"INTERSTITIALS_ACTIVE", "INTERSTITIAL_AD_TIME_INTERVAL", "REVIEW_MODE", "", "~/"})
        (void)config.text(key);
    return 0;
}

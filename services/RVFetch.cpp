/*
 * Polls for a rewarded video and ends with one of the two callbacks; the owner is tested before
 * availability, so a lost owner wins.
 */
#include "services/RVFetch.h"

#include "engine/core/Log.h"
#include "services/AdManager.h"
#include "toolkit/CInvoker.h"

namespace {
constexpr float kRetrySeconds = 1.0f;  // real time
}

void RVFetch::StartFetch(std::function<void()> callback, std::function<void()> onNullOwner) {
    if (!owner) {
        engine::log::info("owner is null");
        if (onNullOwner) onNullOwner();
        return;
    }
    if (AdManager::IsRewardedAvailable(adVariant)) {
        if (callback) callback();
        return;
    }
    // The shared pointer keeps this object alive between tries, so a shared_ptr must already own
    // it.
    CInvoker::InvokeDelayed(
        [self = shared_from_this(), callback = std::move(callback), onNullOwner = std::move(onNullOwner)] {
            self->StartFetch(callback, onNullOwner);
        },
        kRetrySeconds);
}

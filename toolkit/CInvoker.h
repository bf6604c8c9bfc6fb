#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

// One scheduled call of the delayed invoker, shared between its lists while it waits.
class InvokableItem {
public:
    // Due `delay` seconds of real time from now (or at the real-time reading `delay` while the
    // game clock has not moved yet), then every `delay` seconds after each call returned.
    InvokableItem(std::function<void()> call, float delaySeconds, std::string itemId, int count);

    std::function<void()> func;
    // Seconds on the real-time clock.
    float executeAtTime = 0.0f;
    std::string id;
    float delay = 0.0f;
    // Calls still to be made; 0 or less is dead and goes at the end of the invoker's next frame.
    int repetitions = 1;
};

// The id of one call made by InvokeDelayedCancelable; it holds no reference to the call.
class CallHandle {
public:
    explicit CallHandle(std::string timerId) : id(std::move(timerId)) {}

    // Gives the call more repetitions (fewer with a negative num).
    void AddRepetitions(int num) const;
    // The call is still among the invoker's active calls.
    bool IsValid() const;
    void Cancel() const;

    std::string id;
};

// The toolkit's scheduler of delayed and repeated calls on real time, so calls keep coming
// while the game's time scale is 0. All operations are class-level; the one invoker behind them
// is made on first use on an object of its own ("_QuorvelInvoker") that survives scene loads.
// Calls run on the main thread inside the invoker's every-frame step, in the order they were
// scheduled; a call scheduled now becomes active at the start of the invoker's next frame step,
// so it never runs before that step, however short its delay.
class CInvoker : public engine::Component {
public:
    // The invoker, made when there is none (or the one there was has been destroyed).
    static CInvoker& Instance();

    // Real seconds between the starts of the invoker's last two frames.
    static float RealDeltaTime();

    // Calls func once, delaySeconds of real time from now.
    static void InvokeDelayed(std::function<void()> func, float delaySeconds = 0.0f, std::string id = "");
    // Calls func `repetitions` times, the first after delaySeconds, each next one delaySeconds
    // after the previous call returned.
    static void InvokeDelayedRepeating(std::function<void()> func, float delaySeconds = 0.0f,
                                       int repetitions = 1, std::string id = "");
    // Like InvokeDelayedRepeating under a fresh random id, returned as a handle.
    static CallHandle InvokeDelayedCancelable(std::function<void()> func, float delaySeconds = 0.0f,
                                              int repetitions = 1);

    // Stops every active call; calls scheduled since the last frame step still run.
    static void CancelAll();
    // Stops every active call with this id; false when there was none. Calls scheduled since the
    // last frame step are not searched.
    static bool CancelInvoke(const std::string& id);
    // An active call with this id exists (a stopped one counts until the end of its frame step).
    static bool HasTimer(const std::string& id);
    // Adds num repetitions to every active call with this id.
    static void AddRepetitions(const std::string& timerID, int num);

    void onCreate() override;
    void onUpdate() override;

private:
    void schedule(std::shared_ptr<InvokableItem> item);

    float fRealTimeLastFrame = 0.0f;
    float fRealDeltaTime = 0.0f;
    std::vector<std::shared_ptr<InvokableItem>> invokeList;
    std::vector<std::shared_ptr<InvokableItem>> invokeListPendingAddition;
};

#include "toolkit/CInvoker.h"

#include <uuid/uuid.h>

#include <algorithm>
#include <exception>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"

namespace {

engine::Ref<CInvoker>& instanceSlot() {
    static engine::Ref<CInvoker> slot;
    static engine::StaticReset reset([] { instanceSlot() = nullptr; });
    return slot;
}

float realNow() { return static_cast<float>(engine::time::realtime()); }

// A new random id in its 36-character text form, 8-4-4-4-12 lowercase hexadecimal digits.
std::string freshId() {
    uuid_t raw;
#ifdef __EMSCRIPTEN__
    // The browser build's uuid_generate is the random kind, from the browser's random source.
    uuid_generate(raw);
#else
    uuid_generate_random(raw);
#endif
    char text[37];
    uuid_unparse_lower(raw, text);
    return text;
}

}  // namespace

// With a delay of 2, an item made at real time 10.5 is due at 12.5, but at 2 if the game clock
// still reads 0. A count of 0 or less is stored as given and dropped unrun by the next onUpdate.
InvokableItem::InvokableItem(std::function<void()> call, float delaySeconds, std::string itemId, int count)
    : func(std::move(call)), id(std::move(itemId)), delay(delaySeconds), repetitions(count) {
    // Before the game clock has moved, the delay counts from the start of real time.
    executeAtTime = engine::time::now() == 0.0 ? delay : realNow() + delay;
}

void CallHandle::AddRepetitions(int num) const { CInvoker::AddRepetitions(id, num); }

bool CallHandle::IsValid() const { return CInvoker::HasTimer(id); }

void CallHandle::Cancel() const { CInvoker::CancelInvoke(id); }

// Every static operation comes through here, so even a query such as HasTimer creates the holder
// object when there is none.
CInvoker& CInvoker::Instance() {
    engine::Ref<CInvoker>& slot = instanceSlot();
    if (slot) return *slot;
    engine::SceneObject& holder = engine::createObject("_QuorvelInvoker");
    CInvoker& invoker = holder.add<CInvoker>();
    slot = invoker;
    return invoker;
}

float CInvoker::RealDeltaTime() { return Instance().fRealDeltaTime; }

void CInvoker::InvokeDelayed(std::function<void()> func, float delaySeconds, std::string id) {
    Instance().schedule(std::make_shared<InvokableItem>(std::move(func), delaySeconds, std::move(id), 1));
}

void CInvoker::InvokeDelayedRepeating(std::function<void()> func, float delaySeconds, int repetitions,
                                      std::string id) {
    Instance().schedule(
        std::make_shared<InvokableItem>(std::move(func), delaySeconds, std::move(id), repetitions));
}

CallHandle CInvoker::InvokeDelayedCancelable(std::function<void()> func, float delaySeconds,
                                             int repetitions) {
    std::string id = freshId();
    Instance().schedule(std::make_shared<InvokableItem>(std::move(func), delaySeconds, id, repetitions));
    return CallHandle(id);
}

void CInvoker::CancelAll() {
    for (auto& item : Instance().invokeList) item->repetitions = 0;
}

bool CInvoker::CancelInvoke(const std::string& id) {
    bool found = false;
    for (auto& item : Instance().invokeList) {
        // Ids need not be unique, so the search goes on after a match.
        if (item->id != id) continue;
        item->repetitions = 0;
        found = true;
    }
    return found;
}

bool CInvoker::HasTimer(const std::string& id) {
    const auto& list = Instance().invokeList;
    return std::any_of(list.begin(), list.end(), [&](const auto& item) { return item->id == id; });
}

void CInvoker::AddRepetitions(const std::string& timerID, int num) {
    for (auto& item : Instance().invokeList) {
        if (item->id == timerID) item->repetitions += num;
    }
}

void CInvoker::onCreate() {
    // Scheduled calls outlive the scene that asked for them.
    object().keepAcrossScenes();
}

void CInvoker::onUpdate() {
    // The last-frame time starts at 0, so the first step reports the whole real-time reading as
    // its delta.
    fRealDeltaTime = realNow() - fRealTimeLastFrame;
    fRealTimeLastFrame = realNow();

    // Merging before the walk lets a zero-delay call scheduled between frames run in this step,
    // while one scheduled by a callback waits for the next.
    invokeList.insert(invokeList.end(), invokeListPendingAddition.begin(), invokeListPendingAddition.end());
    invokeListPendingAddition.clear();

    // Callbacks may schedule (into the pending list) or change counts, never the list itself,
    // so walking by index over the list as it stands is safe.
    const size_t count = invokeList.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<InvokableItem> item = invokeList[i];
        if (item->executeAtTime > realNow()) continue;
        int remaining = item->repetitions;
        // An empty function is skipped, as calling it would throw, but still uses up a repetition.
        if (remaining >= 1 && item->func) {
            // A failing call is reported and counted as made, so it cannot hold up the calls after it.
            try {
                item->func();
            } catch (const std::exception& e) {
                engine::log::error(std::string("A delayed call failed: ") + e.what());
            } catch (...) {
                engine::log::error("A delayed call failed");
            }
            // Read again because the callback may have changed its own count: 3 raised by 2 goes
            // on as 5 and is stored as 4, while a cancelled one becomes -1 and is erased.
            remaining = item->repetitions;
        }
        item->repetitions = remaining - 1;
        // Counted from after the call, so a long frame causes no burst of catch-up calls; each
        // item runs at most once per step.
        if (item->repetitions >= 1) item->executeAtTime = realNow() + item->delay;
    }

    std::erase_if(invokeList, [](const auto& item) { return item->repetitions <= 0; });
}

void CInvoker::schedule(std::shared_ptr<InvokableItem> item) {
    invokeListPendingAddition.push_back(std::move(item));
}

/*
 * Logs content faults and hands each one to every FaultWatch alive at the time; the watches form a
 * linked list from the innermost outwards.
 */
#include "engine/core/ContentFaults.h"

#include "engine/core/Log.h"

namespace engine::content {
namespace {

// Content is read on the main thread only.
FaultWatch* innermost = nullptr;

}  // namespace

void reportFault(const std::string& text) {
    log::error(text);
    for (FaultWatch* watch = innermost; watch != nullptr; watch = watch->outer_)
        watch->faults_.push_back(text);
}

FaultWatch::FaultWatch() : outer_(innermost) { innermost = this; }

FaultWatch::~FaultWatch() {
    // Searches the list instead of popping its head, so a watch destroyed out of order is unlinked
    // too and the others stay linked.
    FaultWatch** link = &innermost;
    while (*link != nullptr && *link != this) link = &(*link)->outer_;
    if (*link == this) *link = outer_;
}

}  // namespace engine::content

#pragma once

#include <string>
#include <vector>

namespace engine::content {

// A content mistake that leaves the game unplayable rather than a little off: a reference to a
// template, scene object or component that is not there, a list written as a single value, a
// level that can never be won. Reported as an error naming the file and the JSON path
// ("content/scenes/Gameplay.json: /objects/0/components/0/gunSetup/0: no template ..."); a
// scene load that meets one fails with it, so the player sees what to mend and a scripted run
// stops, instead of a mission that runs for ever.
void reportFault(const std::string& text);

// Gathers the faults reported while it lives (one scene load); watches nest like scopes.
class FaultWatch {
public:
    FaultWatch();
    ~FaultWatch();
    FaultWatch(const FaultWatch&) = delete;
    FaultWatch& operator=(const FaultWatch&) = delete;

    const std::vector<std::string>& faults() const { return faults_; }

private:
    friend void reportFault(const std::string& text);
    std::vector<std::string> faults_;
    FaultWatch* outer_ = nullptr;
};

}  // namespace engine::content

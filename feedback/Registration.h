#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the feedback effects' component types by the names scene data uses.
void registerFeedbackComponents(engine::ComponentRegistry& registry);

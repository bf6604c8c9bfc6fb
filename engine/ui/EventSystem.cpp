#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/detail/CanvasWalk.h"

namespace engine::ui {

namespace {

bool takesPointer(const Component& graphic) {
    if (const auto* image = kindCast<Image>(&graphic)) return image->raycastTarget;
    if (const auto* text = kindCast<Text>(&graphic)) return text->raycastTarget;
    return false;
}

bool handlesPointer(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if (c->isDestroyed() || !c->enabled()) continue;
        const Component* p = c.get();
        if (kindCast<Button>(p) || kindCast<Slider>(p) || kindCast<PointerEvents>(p)) return true;
    }
    return false;
}

// Whether a held or released pointer needs to know what is under it: only a button cares
// whether the pointer is still over it.
bool caresWhereThePointerIs(const Ref<SceneObject>& pressed) {
    return pressed && pressed->get<Button>() != nullptr;
}

// The components of type T on an object that are on, held by Ref because listeners may
// destroy them while the others are still to be told.
template <class T>
std::vector<Ref<T>> liveOn(SceneObject& object) {
    std::vector<Ref<T>> found;
    for (T* c : object.getAll<T>())
        if (c->isActiveAndEnabled()) found.emplace_back(c);
    return found;
}

}  // namespace

SceneObject* EventSystem::handlerAt(World& world, glm::vec2 position, bool* overInterface) {
    const std::vector<detail::PlacedGraphic> placed = detail::placeGraphics(world);
    if (overInterface) *overInterface = false;
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        // A control scaled to nothing is gone for the player: it neither takes nor blocks a press.
        if (it->elementScale.x == 0.0f || it->elementScale.y == 0.0f) continue;
        if (!takesPointer(*it->graphic) || !it->screen.contains(position)) continue;
        if (overInterface) *overInterface = true;
        // The topmost element blocks everything below it, handler or not.
        for (Transform* t = &it->graphic->transform(); t != nullptr; t = t->parent())
            if (handlesPointer(t->object())) return &t->object();
        return nullptr;
    }
    return nullptr;
}

void EventSystem::frameStart(World& world) { input::inputOf(world).latch(world.clock().frameCount); }

void EventSystem::interfaceInput(World& world) {
    const int64_t frame = world.clock().frameCount;
    input::InputSystem& input = input::inputOf(world);
    input.latch(frame);
    if (frame == processedFrame_) return;
    processedFrame_ = frame;

    // Placing every element is the costly part of the interface's frame: it is done only for
    // a press, or for a hold or release of a button, which need to know what is under the
    // pointer now. Otherwise whether the pointer is over the interface is worked out if asked.
    overInterfaceFrame_ = -1;
    const bool needsHandler = input.pointerDown() || ((input.pointerHeld() || input.pointerUp()) &&
                                                      caresWhereThePointerIs(pressed_));
    if (!needsHandler) {
        if (input.pointerHeld()) hold(nullptr, input.pointerPosition());
        if (input.pointerUp()) release(nullptr);
        return;
    }
    const glm::vec2 at = input.pointerPosition();
    Ref<SceneObject> handler = handlerAt(world, at, &overInterface_);
    overInterfaceFrame_ = frame;
    if (input.pointerDown()) press(handler.get(), at);
    if (input.pointerHeld()) hold(handler.get(), at);
    if (input.pointerUp()) release(handler.get());
}

bool EventSystem::isPointerOverInterface(World& world) {
    const int64_t frame = world.clock().frameCount;
    if (overInterfaceFrame_ == frame) return overInterface_;
    handlerAt(world, input::inputOf(world).pointerPosition(), &overInterface_);
    overInterfaceFrame_ = frame;
    return overInterface_;
}

void EventSystem::press(SceneObject* handler, glm::vec2 position) {
    pressed_ = handler;
    pressOnInterface_ = overInterface_ && (handler == nullptr || handler->get<PointerEvents>() == nullptr);
    if (!handler) return;
    Ref<SceneObject> keep(handler);
    for (Ref<PointerEvents>& events : liveOn<PointerEvents>(*handler))
        if (events) events->pointerDown();
    if (!keep) return;
    for (Ref<Slider>& slider : liveOn<Slider>(*keep))
        if (slider) slider->dragTo(position);
}

void EventSystem::hold(SceneObject* handler, glm::vec2 position) {
    if (!pressed_) return;
    SceneObject& target = *pressed_;
    for (Button* button : target.getAll<Button>())
        button->setPressed(button->interactable && handler == &target);
    for (Ref<Slider>& slider : liveOn<Slider>(target))
        if (slider) slider->dragTo(position);
}

void EventSystem::release(SceneObject* handler) {
    Ref<SceneObject> target = pressed_;
    pressed_ = nullptr;
    if (!target) return;
    const bool over = handler == target.get();
    for (Ref<PointerEvents>& events : liveOn<PointerEvents>(*target))
        if (events) events->pointerUp();
    if (!target) return;
    for (Ref<Button>& button : liveOn<Button>(*target)) {
        if (!button) continue;
        button->setPressed(false);
        if (over && button->interactable) button->onClick.invoke();
    }
}

bool isPointerOverInterface() {
    World& world = World::current();
    EventSystem* events = world.findSystem<EventSystem>();
    return events && events->isPointerOverInterface(world);
}

bool pressBelongsToInterface() {
    const EventSystem* events = World::current().findSystem<EventSystem>();
    return events != nullptr && events->pressBelongsToInterface();
}

}  // namespace engine::ui

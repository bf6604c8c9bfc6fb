/*
 * Logs a warning when an element's transform is not a RectTransform. It changes nothing, so the
 * element still works with its parent's rectangle; kind only names the component in the message.
 */
#include "engine/ui/detail/RectCheck.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::detail {

void warnWithoutRect(const Component& element, const char* kind) {
    if (dynamic_cast<const RectTransform*>(&element.transform())) return;
    log::warning(std::string(kind) + " on '" + element.object().path() +
                 "' has no RectTransform; it fills its parent's rectangle. Give the object "
                 "\"transform\": {\"type\": \"RectTransform\"}");
}

}  // namespace engine::ui::detail

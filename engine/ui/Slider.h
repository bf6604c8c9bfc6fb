#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue that the player sets by pressing and dragging along
// the slider (sensitivity, volume). Its fill rectangle's anchorMax.x follows the value, so the
// fill stretches over its parent (the track) from the left; the pointer maps across that track
// (across the slider itself when there is no fill).
class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<RectTransform> fillRect;
    Listeners onValueChanged;

    void reflect(Reflector& r) override;
    void onEnable() override;

    float value() const { return value_; }
    // Sets the value (clamped, rounded when wholeNumbers) and calls the listeners if it changed.
    void setValue(float value);
    // The same without calling the listeners (for restoring a saved setting).
    void setValueWithoutNotify(float value);
    // 0..1 from minValue to maxValue.
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

    // The event system drags the slider to a window pixel position.
    void dragTo(glm::vec2 screenPosition);

    static void methods(Methods<Slider> m);

private:
    float clampValue(float value) const;
    void updateFill();

    float value_ = 0.0f;
};

}  // namespace engine

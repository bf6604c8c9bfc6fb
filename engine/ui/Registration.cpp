/*
 * Fills the given registry with the interface component types, each under a string equal to its
 * class name. PortraitLayout alone also changes a setting on the entry that add returns.
 */
#include "engine/ui/Registration.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/IndicatorTarget.h"
#include "engine/ui/OffScreenIndicator.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/PortraitLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void registerComponents(ComponentRegistry& registry) {
    // The strings are the names scene data uses, so a renamed class keeps its old string unless
    // the scenes change with it.
    registry.add<Canvas>("Canvas");
    registry.add<RectTransform>("RectTransform");
    registry.add<Image>("Image");
    registry.add<Text>("Text");
    registry.add<Button>("Button");
    registry.add<Slider>("Slider");
    registry.add<PointerEvents>("PointerEvents");
    // A window turned while the game is paused turns the pause panels too.
    registry.add<PortraitLayout>("PortraitLayout").runsWhilePaused = true;
    registry.add<IndicatorTarget>("IndicatorTarget");
    registry.add<OffScreenIndicator>("OffScreenIndicator");
}

}  // namespace engine::ui

/*
 * Each update finds the first gun whose model is switched on and writes its name into the text on
 * the same object; if none is on, the last text stays.
 */
#include "economy/StoreGunLabel.h"

#include "economy/VehicleSelection.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"

void StoreGunLabel::reflect(engine::Reflector& r) { r.field("names", names); }

void StoreGunLabel::onUpdate() {
    auto* label = get<engine::Text>();
    VehicleSelection* store = VehicleSelection::Instance();
    if (label == nullptr || store == nullptr) return;
    for (const Bikes& gun : store->bikes) {
        if (!gun.bike || !gun.bike->activeSelf()) continue;
        const size_t id = static_cast<size_t>(gun.bikeID);
        // An id outside the list gives an empty name, which also gets no owned mark.
        std::string name = id < names.size() ? names[id] : std::string();
        if (!name.empty() && gun.status == VehicleStatus::Unlocked) name += " - OWNED";
        if (label->text != name) label->text = name;
        return;
    }
}

/*
 * Registers the panel field and the check method under their names; the check itself has an empty
 * body.
 */
#include "services/DataAvailability.h"

#include "engine/core/Reflect.h"

void DataAvailability::reflect(engine::Reflector& r) {
    r.field("notDataAvailablePanel", notDataAvailablePanel);
}

void DataAvailability::methods(engine::Methods<DataAvailability> m) {
    m.add("CheckNetworkAvailibility", &DataAvailability::CheckNetworkAvailibility);
}

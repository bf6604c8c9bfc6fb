#pragma once

#include <string>

#include "engine/core/Reflect.h"

// A data definition looked up by its id, `type` (a currency, an ad placement). Definitions are
// authored as records in their database's `list`; other data refers to them by id only.
class BaseScriptableType {
public:
    virtual ~BaseScriptableType() = default;

    // Called by the database's CreateInstance on the definition it hands out.
    virtual void OnInstanceInitialized() {}

    virtual void reflect(engine::Reflector& r) { r.field("type", type); }

    std::string type;
};

#pragma once

#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonReflect.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticReset.h"

// The loadable-record singleton base: T::instance() is the record content/records/<T's name>.json
// read into a T (a plain record with reflect()), loaded on first use and kept for the run. A
// missing record is reported at every read, each of which tries the load again; it is nullptr
// until the record is there.
//
//     struct GameSettings : SafeInstancedRecord<GameSettings> { void reflect(engine::Reflector&); ... };
template <class T>
class SafeInstancedRecord {
public:
    static T* instance() {
        std::unique_ptr<T>& loaded = slot();
        if (loaded) return loaded.get();
        const std::string name = recordName();
        if (const nlohmann::json* record = engine::resources::loadRecord(name)) {
            auto made = std::make_unique<T>();
            engine::JsonReader reader(*record, "records/" + name + ".json", "", nullptr);
            made->reflect(reader);
            loaded = std::move(made);
            return loaded.get();
        }
        engine::log::error("No record " + name + " of type " + name +
                           " among the loadable records; add records/" + name + ".json to the content");
        return nullptr;
    }

    // T's name, which is also the record's file name.
    static std::string recordName() { return engine::demangledName(typeid(T)); }

private:
    static std::unique_ptr<T>& slot() {
        static std::unique_ptr<T> loaded;
        static engine::StaticReset reset([] { slot().reset(); });
        return loaded;
    }
};

#pragma once

#include <string>

#include "toolkit/BaseScriptableTypeDatabase.h"
#include "toolkit/TypeReference.h"

// A reference to a definition of kind T by its id; `data` resolves it through the database of
// that kind on demand (nullptr when it has no such definition).
//
//     AdVariantReference placement("Gun Unlocked");
template <class T>
class BaseScriptableTypeReference : public TypeReference {
public:
    BaseScriptableTypeReference() = default;
    explicit BaseScriptableTypeReference(std::string id) : TypeReference(std::move(id)) {}

    virtual T* data() = 0;

    void reflect(engine::Reflector& r) { r.field("type", type); }

protected:
    // What every concrete reference's data() does.
    T* lookUp() { return BaseScriptableTypeDatabase<T>::Get(normalisedType()); }
};

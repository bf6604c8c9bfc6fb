#pragma once

#include <optional>
#include <string>

#include "toolkit/JsonTree.h"

// Reads the JSON saved under (store, key) through the database for entities and modules. A
// missing or empty entry gives nothing; damaged text gives nothing after one warning naming the
// key, so the caller keeps its defaults and the rest of the save still loads.
std::optional<JsonTree> readSavedTree(const std::string& store, const std::string& key);

// The number under `member` of an object, or nothing when it is absent or not a number.
std::optional<double> numberMember(const JsonTree& data, const std::string& member);

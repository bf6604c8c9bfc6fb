#include "engine/core/Content.h"

#include <fstream>
#include <sstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonReflect.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/detail/JsonMember.h"
#include "engine/core/detail/JsonPathTracker.h"

namespace engine {

using nlohmann::json;

namespace content {

namespace {

// The parser's own words without its "[json.exception.parse_error.101] " prefix.
std::string parserMessage(const json::exception& e) {
    std::string_view text = e.what();
    if (text.starts_with("[json.exception.")) {
        if (size_t end = text.find("] "); end != std::string_view::npos) text.remove_prefix(end + 2);
    }
    return std::string(text);
}

}  // namespace

std::optional<json> parse(std::string_view text, std::string& error) {
    detail::JsonPathTracker tracker(kMaxDepth);
    json::parser_callback_t follow = [&tracker](int depth, json::parse_event_t event, json& parsed) {
        return tracker.onEvent(depth, event, parsed);
    };
    std::string reason;
    try {
        return json::parse(text.begin(), text.end(), follow, true, true);
    } catch (const detail::JsonPathTracker::Refused& refused) {
        reason = refused.reason;
    } catch (const json::exception& e) {
        reason = parserMessage(e);
    }
    std::string pointer = tracker.pointer();
    error = (pointer.empty() ? std::string("/") : pointer) + ": " + reason;
    return std::nullopt;
}

std::optional<json> parseFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string reason;
    auto parsed = parse(buffer.str(), reason);
    if (!parsed) error = file.string() + ": " + reason;
    return parsed;
}

std::string displayName(const World& world, const std::filesystem::path& file) {
    std::error_code ec;
    auto base = world.contentDir().lexically_normal().parent_path();
    auto relative = std::filesystem::relative(file, base, ec);
    if (ec || relative.empty() || relative.native().starts_with("..")) return file.string();
    return relative.string();
}

}  // namespace content

namespace {

// Resolves references inside one built tree: a path from the tree's root ("" is the root
// itself, "Rig/Gun" a descendant), "/A/B" from the scene's roots, and the copy forms.
class TreeResolver : public RefResolver {
public:
    TreeResolver(World& world, SceneObject* root, bool sceneScope)
        : world_(world), root_(root), scene_(sceneScope) {}

    std::vector<Ref<SceneObject>> externals;

    SceneObject* resolve(const json& value, std::string& error) override {
        const json* pathValue = &value;
        if (value.is_object()) {
            if (value.contains("$local")) return local(value["$local"], error);
            if (value.contains("$external")) {
                size_t i = value["$external"].get<size_t>();
                if (i < externals.size() && externals[i]) return externals[i].get();
                error = "the referenced object no longer exists";
                return nullptr;
            }
            auto it = value.find("path");
            if (it == value.end()) {
                error = "expected {\"path\": ..., \"component\": ...}";
                return nullptr;
            }
            pathValue = &*it;
        }
        if (!pathValue->is_string()) {
            error = "expected a path";
            return nullptr;
        }
        std::string path = pathValue->get<std::string>();
        SceneObject* found = nullptr;
        if (scene_ || (!path.empty() && path[0] == '/')) {
            std::string_view p = path;
            if (!p.empty() && p[0] == '/') p.remove_prefix(1);
            found = world_.findObject(p);
        } else if (root_) {
            if (path.empty() || path == ".") return root_;
            Transform* t = root_->transform().find(path);
            found = t ? &t->object() : nullptr;
        }
        if (!found) error = "no object at path \"" + path + "\"";
        return found;
    }

private:
    SceneObject* local(const json& indices, std::string& error) {
        SceneObject* at = root_;
        for (const json& i : indices) {
            Transform* child = at ? at->transform().child(i.get<size_t>()) : nullptr;
            if (!child) {
                error = "the copied object has no such child";
                return nullptr;
            }
            at = &child->object();
        }
        return at;
    }

    World& world_;
    SceneObject* root_;
    bool scene_;
};

// The text under key of an object node, or fallback when it is missing or not a text.
std::string stringMember(const json& node, const char* key, const char* fallback) {
    if (!node.is_object()) return fallback;
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

// Builds objects from JSON inside one batch, so creation steps run after the whole tree
// exists and its references are resolved.
class Builder {
public:
    Builder(World& world, std::string file) : world_(world), file_(std::move(file)) {}

    // Builds the node under parent; `pending` gathers its references for the caller's scope.
    SceneObject* build(const json& node, Transform* parent, const std::string& pointer, PendingRefs& pending,
                       int depth) {
        if (depth > content::kMaxDepth) {
            log::warning(file_ + ": " + pointer + ": objects nested deeper than " +
                         std::to_string(content::kMaxDepth) + " levels; skipped");
            return nullptr;
        }
        if (!node.is_object()) {
            log::warning(file_ + ": " + pointer + ": expected an object, got something else; skipped");
            return nullptr;
        }
        SceneObject* object = nullptr;
        if (const json* it = detail::member(node, "template")) {
            object = buildInstance(node, *it, parent, pointer, depth);
        } else {
            // A name that is no string is reported by the header; the object is made all the same.
            std::string name = stringMember(node, "name", "Object");
            object = &world_.createObject(name, parent);
            applyHeader(*object, node, pointer, pending);
            addComponents(*object, node, pointer, pending);
        }
        if (!object) return nullptr;
        buildChildren(*object, node, pointer, pending, depth);
        return object;
    }

private:
    void applyHeader(SceneObject& object, const json& node, const std::string& pointer,
                     PendingRefs& pending) {
        if (const json* it = detail::member(node, "name")) {
            if (it->is_string()) {
                object.setName(it->get<std::string>());
            } else {
                log::warning(file_ + ": " + pointer + "/name: expected a string");
            }
        }
        if (const json* it = detail::member(node, "tag"); it && it->is_string())
            object.setTag(it->get<std::string>());
        if (const json* it = detail::member(node, "layer")) {
            if (it->is_number_integer()) {
                object.setLayer(it->get<int>());
            } else {
                log::warning(file_ + ": " + pointer + "/layer: expected a whole number 0..31");
            }
        }
        if (const json* it = detail::member(node, "active")) {
            if (it->is_boolean()) {
                object.setActive(it->get<bool>());
            } else {
                log::warning(file_ + ": " + pointer + "/active: expected a boolean");
            }
        }
        if (const json* it = detail::member(node, "transform"))
            readTransform(object, *it, pointer + "/transform", pending);
    }

    void readTransform(SceneObject& object, const json& node, const std::string& pointer,
                       PendingRefs& pending) {
        if (!node.is_object()) {
            log::warning(file_ + ": " + pointer + ": expected an object");
            return;
        }
        if (const json* it = detail::member(node, "type"); it && it->is_string()) {
            const ComponentType* type = ComponentRegistry::global().find(it->get<std::string>());
            if (!type || !type->create) {
                log::warning(file_ + ": " + pointer + "/type: unknown transform type \"" +
                             it->get<std::string>() + "\"");
            } else if (&object.transform().componentType() != type) {
                if (!object.useTransform(*type))
                    log::warning(file_ + ": " + pointer + "/type: \"" + type->name +
                                 "\" is not a transform type");
            }
        }
        JsonReader reader(node, file_, pointer, &pending);
        object.transform().reflect(reader);
    }

    void addComponents(SceneObject& object, const json& node, const std::string& pointer,
                       PendingRefs& pending) {
        const json* it = detail::member(node, "components");
        if (!it) return;
        if (!it->is_array()) {
            log::warning(file_ + ": " + pointer + "/components: expected an array");
            return;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const json& entry = (*it)[i];
            std::string p = pointer + "/components/" + std::to_string(i);
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                log::warning(file_ + ": " + p + ": expected {\"type\": name, ...}; skipped");
                continue;
            }
            std::string typeName = entry["type"].get<std::string>();
            const ComponentType* type = ComponentRegistry::global().find(typeName);
            if (!type) {
                log::warning(file_ + ": " + p + ": unknown component type \"" + typeName + "\"; skipped");
                continue;
            }
            Component* c = object.add(*type);
            if (!c) continue;
            readComponent(*c, entry, p, pending);
        }
    }

    void readComponent(Component& c, const json& entry, const std::string& pointer, PendingRefs& pending) {
        JsonReader reader(entry, file_, pointer, &pending);
        c.reflect(reader);
        if (const json* it = detail::member(entry, "enabled"); it && it->is_boolean())
            c.setEnabled(it->get<bool>());
        for (const std::string& key : reader.unusedKeys()) {
            if (key == "type" || key == "enabled") continue;
            log::warning(file_ + ": " + pointer + "/" + key + ": " + c.componentType().name +
                         " has no field \"" + key + "\"; ignored");
        }
    }

    void buildChildren(SceneObject& object, const json& node, const std::string& pointer,
                       PendingRefs& pending, int depth) {
        const json* it = detail::member(node, "children");
        if (!it) return;
        if (!it->is_array()) {
            log::warning(file_ + ": " + pointer + "/children: expected an array");
            return;
        }
        for (size_t i = 0; i < it->size(); ++i)
            build((*it)[i], &object.transform(), pointer + "/children/" + std::to_string(i), pending,
                  depth + 1);
    }

    SceneObject* buildInstance(const json& node, const json& name, Transform* parent,
                               const std::string& pointer, int depth) {
        if (!name.is_string()) {
            log::warning(file_ + ": " + pointer + "/template: expected a template name");
            return nullptr;
        }
        const Template* source = world_.resources().loadTemplate(name.get<std::string>());
        if (!source) {
            log::warning(file_ + ": " + pointer + "/template: no template named \"" +
                         name.get<std::string>() + "\"");
            return nullptr;
        }
        SceneObject* object = buildTemplate(*source, parent, depth);
        if (!object) return nullptr;
        // Instance values and overrides are read in the including file's scope.
        PendingRefs& outer = scopePending();
        applyHeader(*object, node, pointer, outer);
        addComponents(*object, node, pointer, outer);
        applyOverrides(*object, node, pointer, outer);
        return object;
    }

    void applyOverrides(SceneObject& object, const json& node, const std::string& pointer,
                        PendingRefs& pending) {
        const json* it = detail::member(node, "overrides");
        if (!it) return;
        if (!it->is_array()) {
            log::warning(file_ + ": " + pointer + "/overrides: expected an array");
            return;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const json& o = (*it)[i];
            std::string p = pointer + "/overrides/" + std::to_string(i);
            if (!o.is_object()) {
                log::warning(file_ + ": " + p + ": expected an object; skipped");
                continue;
            }
            std::string path = stringMember(o, "path", "");
            Transform* at = path.empty() ? &object.transform() : object.transform().find(path);
            if (!at) {
                log::warning(file_ + ": " + p + "/path: the template has no object \"" + path + "\"");
                continue;
            }
            SceneObject& target = at->object();
            if (const json* active = detail::member(o, "active"); active && active->is_boolean())
                target.setActive(active->get<bool>());
            if (const json* t = detail::member(o, "transform"))
                readTransform(target, *t, p + "/transform", pending);
            const json* values = detail::member(o, "values");
            if (!values) continue;
            std::string typeName = stringMember(o, "component", "");
            Component* c = detail::findComponentByName(&target, typeName);
            if (!c) {
                log::warning(file_ + ": " + p + "/component: \"" + target.path() + "\" has no component \"" +
                             typeName + "\"");
                continue;
            }
            readComponent(*c, *values, p + "/values", pending);
        }
    }

public:
    // Builds a template's root in its own scope (its references are relative to its root).
    SceneObject* buildTemplate(const Template& source, Transform* parent, int depth) {
        Builder inner(world_, source.file);
        inner.scopes_.emplace_back();
        SceneObject* root = inner.build(source.root, parent, "", inner.scopes_.back(), depth + 1);
        if (root) {
            TreeResolver resolver(world_, root, false);
            inner.scopes_.back().resolve(resolver);
        }
        return root;
    }

    PendingRefs& scopePending() {
        if (scopes_.empty()) scopes_.emplace_back();
        return scopes_.front();
    }

    std::vector<PendingRefs> scopes_;

private:
    World& world_;
    std::string file_;
};

struct Batch {
    explicit Batch(World& w) : world(w) { world.beginBatch(); }
    ~Batch() { world.endBatch(); }
    World& world;
};

void place(SceneObject* object, const glm::vec3& position, const glm::quat& rotation) {
    if (object) object->transform().setPositionAndRotation(position, rotation);
}

}  // namespace

namespace content {

bool isSceneDocument(const json& document) {
    if (!document.is_object()) return false;
    auto it = document.find("objects");
    return it != document.end() && it->is_array();
}

void buildScene(World& world, const json& document, const std::string& file) {
    Batch batch(world);
    const json* objects = nullptr;
    if (document.is_object()) {
        auto it = document.find("objects");
        if (it != document.end() && it->is_array()) objects = &*it;
    }
    if (!objects) {
        log::error(file + ": expected {\"objects\": [...]} at the top");
        return;
    }
    Builder builder(world, file);
    PendingRefs& pending = builder.scopePending();
    for (size_t i = 0; i < objects->size(); ++i)
        builder.build((*objects)[i], nullptr, "/objects/" + std::to_string(i), pending, 1);
    TreeResolver resolver(world, nullptr, true);
    pending.resolve(resolver);
}

}  // namespace content

SceneObject* instantiate(const Template& source, Transform* parent) {
    World& world = World::current();
    Batch batch(world);
    Builder builder(world, source.file);
    return builder.buildTemplate(source, parent, 0);
}

SceneObject* instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent) {
    World& world = World::current();
    Batch batch(world);
    Builder builder(world, source.file);
    SceneObject* object = builder.buildTemplate(source, parent, 0);
    place(object, position, rotation);
    return object;
}

namespace {

// Index path from root down to object, or nothing when object is outside root's tree.
std::optional<json> indexPath(const SceneObject& root, const SceneObject* object) {
    std::vector<size_t> chain;
    for (const Transform* t = &object->transform(); t != nullptr; t = t->parent()) {
        if (&t->object() == &root) {
            json path = json::array();
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) path.push_back(*it);
            return path;
        }
        chain.push_back(t->siblingIndex());
    }
    return std::nullopt;
}

json writeObject(const SceneObject& object, const JsonWriter::RefEncoder& encoder) {
    json node{{"name", object.name()},
              {"tag", object.tag()},
              {"layer", object.layer()},
              {"active", object.activeSelf()}};
    {
        JsonWriter w(encoder);
        object.transform().reflect(w);
        node["transform"] = std::move(w.result());
        if (&object.transform().componentType() != &ComponentRegistry::global().typeOf<Transform>())
            node["transform"]["type"] = object.transform().componentType().name;
    }
    json components = json::array();
    for (const auto& c : object.components()) {
        if (c.get() == &object.transform() || c->isDestroyed()) continue;
        JsonWriter w(encoder);
        c->reflect(w);
        json entry = std::move(w.result());
        entry["type"] = c->componentType().name;
        if (!c->enabled()) entry["enabled"] = false;
        components.push_back(std::move(entry));
    }
    node["components"] = std::move(components);
    json children = json::array();
    for (Transform* child : object.transform().children())
        if (!child->object().isDestroyed()) children.push_back(writeObject(child->object(), encoder));
    node["children"] = std::move(children);
    return node;
}

}  // namespace

SceneObject* instantiate(const SceneObject& original, Transform* parent) {
    World& world = World::current();
    if (original.isDestroyed()) {
        log::error("Cannot copy '" + original.name() + "': it has been destroyed");
        return nullptr;
    }
    std::vector<Ref<SceneObject>> externals;
    JsonWriter::RefEncoder encoder = [&](SceneObject* object, Component* component) -> json {
        json value;
        if (auto local = indexPath(original, object)) {
            value = json{{"$local", *local}};
        } else {
            value = json{{"$external", externals.size()}};
            externals.emplace_back(object);
        }
        if (component) value["component"] = component->componentType().name;
        return value;
    };
    json tree = writeObject(original, encoder);
    Template copy{original.name(), "copy of '" + original.path() + "'", std::move(tree)};

    Batch batch(world);
    Builder builder(world, copy.file);
    builder.scopes_.emplace_back();
    SceneObject* root = builder.build(copy.root, parent, "", builder.scopes_.back(), 0);
    if (!root) return nullptr;
    TreeResolver resolver(world, root, false);
    resolver.externals = std::move(externals);
    builder.scopes_.back().resolve(resolver);
    return root;
}

SceneObject* instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent) {
    SceneObject* copy = instantiate(original, parent);
    place(copy, position, rotation);
    return copy;
}

}  // namespace engine

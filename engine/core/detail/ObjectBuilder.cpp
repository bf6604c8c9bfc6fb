/*
 * Turns JSON nodes into objects of a World, with their components, children and template
 * instances. The three functions at the end each make a Builder, which walks the nodes and creates
 * objects as it goes, while references found in component fields only gather in a PendingRefs
 * list. Once the tree stands, a TreeResolver turns that list into objects, so a field may point at
 * something built after it. Templates and scenes write down their first build, and later builds
 * replay that record, going back to the JSON where the record does not apply. A template is built
 * and resolved in its own scope before the including node's header, components, overrides and
 * children are laid over it.
 */
#include "engine/core/detail/ObjectBuilder.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentFaults.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/detail/BuildRecord.h"
#include "engine/core/detail/JsonMember.h"
#include "engine/core/detail/ReplayReader.h"

namespace engine::detail {

using nlohmann::json;

namespace {

// Resolves references inside one built tree: a path from the tree's root ("" is the root
// itself, "Rig/Gun" a descendant), "/A/B" from the scene's roots, and the copy forms.
class TreeResolver : public RefResolver {
public:
    // With sceneScope set, paths start at the scene's roots and root may be null. Without it, only
    // a path with a leading slash does, and the others start at root.
    TreeResolver(World& world, SceneObject* root, bool sceneScope)
        : world_(world), root_(root), scene_(sceneScope) {}

    // The objects that a copy's "$external" numbers index into. buildCopy is what fills it; in the
    // other scopes it stays empty, so an "$external" there ends in an error.
    std::vector<Ref<SceneObject>> externals;

    // Tries the forms in a fixed order: an object with "$local" is read as that even if it also
    // has "$external" or "path". A null result always comes with error filled in, except for an
    // empty "$local" list when there is no root.
    SceneObject* resolve(const json& value, std::string& error) override {
        const json* pathValue = &value;
        if (value.is_object()) {
            if (value.contains("$local")) return local(value["$local"], error);
            if (value.contains("$external")) {
                const json& index = value["$external"];
                if (!index.is_number_unsigned()) {
                    error = "expected \"$external\" to be an object's number";
                    return nullptr;
                }
                // Both tests are needed: the number may lie past the list (2 with two externals),
                // or the Ref in that place may have lost its object.
                size_t i = index.get<size_t>();
                if (i < externals.size() && externals[i]) return externals[i].get();
                error = "the referenced object no longer exists";
                return nullptr;
            }
            auto it = value.find("path");
            if (it == value.end()) {
                error = "expected {\"path\": ..., \"component\": ...}";
                return nullptr;
            }
            // From here {"path": "Rig/Gun"} and the plain text "Rig/Gun" take the same way. The
            // "component" key is not looked at here.
            pathValue = &*it;
        }
        if (!pathValue->is_string()) {
            error = "expected a path";
            return nullptr;
        }
        return resolvePath(pathValue->get<std::string>(), error);
    }

    SceneObject* resolvePath(const std::string& path, std::string& error) override {
        SceneObject* found = nullptr;
        // In scene scope the leading slash is optional: "A/B" and "/A/B" both become "A/B" before
        // the search. An empty path there looks for a root with an empty name; it does not mean
        // the tree's root as it does in tree scope.
        if (scene_ || (!path.empty() && path[0] == '/')) {
            std::string_view p = path;
            if (!p.empty() && p[0] == '/') p.remove_prefix(1);
            found = fromRoots(p);
        } else if (root_) {
            if (path.empty() || path == ".") return root_;
            Transform* t = root_->transform().find(path);
            found = t ? &t->object() : nullptr;
        }
        if (!found) error = "no object at path \"" + path + "\"";
        return found;
    }

private:
    // What World::findObject finds, over the scene's roots listed once for every reference:
    // the world lists every object, and a scene has many references.
    SceneObject* fromRoots(std::string_view path) {
        // Listed at the first lookup and not refreshed, so roots made after that are not found.
        // That holds because a resolver is made after its tree is built and serves one resolve.
        if (!rootsListed_) {
            roots_ = world_.roots();
            rootsListed_ = true;
        }
        // For "A/B/C" the slash is at 1, the head is "A" and the rest handed to find is "B/C".
        // Without a slash the position is npos and substr keeps the whole path as the head.
        const size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        // Root names may repeat, so the walk goes on when a root matches the head but lacks the
        // rest. With two roots named "A" of which only the second has a child "B", "A/B" finds the
        // second one's child, while plain "A" gives the first.
        for (SceneObject* root : roots_) {
            if (root->name() != head) continue;
            if (slash == std::string_view::npos) return root;
            if (Transform* t = root->transform().find(path.substr(slash + 1))) return &t->object();
        }
        return nullptr;
    }

    // Walks down from the root by child position: [0, 2] is the third child of the root's first
    // child, and [] is the root itself. Positions are used instead of names, so siblings of the
    // same name stay apart.
    SceneObject* local(const json& indices, std::string& error) {
        if (!indices.is_array()) {
            error = "expected \"$local\" to be a list of child numbers";
            return nullptr;
        }
        SceneObject* at = root_;
        for (const json& i : indices) {
            if (!i.is_number_unsigned()) {
                error = "expected \"$local\" to be a list of child numbers";
                return nullptr;
            }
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
    // Bare pointers, good only while these roots live; nothing may destroy a root during a
    // resolve.
    std::vector<SceneObject*> roots_;
    bool rootsListed_ = false;
};

// The text under key of an object node, or fallback when it is missing or not a text.
std::string stringMember(const json& node, const char* key, const char* fallback) {
    const json* it = member(node, key);
    return it && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

// Replays recorded fields into a component; false (with the references it added dropped) when
// its reflect now visits other fields, so that the caller reads them from JSON instead.
bool replayInto(Component& c, const ReadRecord& fields, PendingRefs& pending) {
    // The list is shared by the whole scope, so the sizes before the replay mark where this
    // component's share begins. With 3 references there and 2 added before the reader diverges,
    // keepFirst cuts back to 3, and the JSON read that follows does not leave them in twice. Field
    // values already written are not undone; the caller reads the same component again.
    const size_t refs = pending.refs.size();
    const size_t bindings = pending.bindings.size();
    ReplayReader reader(fields, pending);
    c.reflect(reader);
    if (!reader.diverged()) return true;
    pending.keepFirst(refs, bindings);
    return false;
}

// Builds objects from JSON inside one batch, so creation steps run after the whole tree
// exists and its references are resolved. Reading JSON can write down what it did (the
// records), and a later build of the same JSON replays that instead: the same objects and
// components in the same order with the same values, and no warnings a second time.
class Builder {
public:
    // file names the content in messages; it outlives the builder.
    Builder(World& world, const std::string& file) : world_(world), file_(file) {}

    // Builds the node under parent; `pending` gathers its references for the caller's scope.
    // With rec, writes down what was built.
    SceneObject* build(const json& node, Transform* parent, const std::string& pointer, PendingRefs& pending,
                       int depth, ObjectRecord* rec = nullptr) {
        // The level equal to kMaxDepth is still built; the first one past it is dropped along with
        // what is below it.
        if (depth > content::kMaxDepth) {
            log::warning(file_ + ": " + pointer + ": objects nested deeper than " +
                         std::to_string(content::kMaxDepth) + " levels; skipped");
            // Marks the record as shaped by the depth it was built at, so that fits accepts it at
            // that same depth only. Without it a replay higher up would go on leaving this object
            // out although there is room for it.
            cut_ = true;
            return nullptr;
        }
        deepest_ = std::max(deepest_, depth);
        if (!node.is_object()) {
            log::warning(file_ + ": " + pointer + ": expected an object, got something else; skipped");
            return nullptr;
        }
        // An instance and a plain object differ only in how the object is made. Both then go
        // through buildChildren, so an instance's own "children" are added to those its template
        // brought. When the object could not be made, its children are not built either.
        SceneObject* object = nullptr;
        if (const json* it = member(node, "template")) {
            object = buildInstance(node, *it, parent, pointer, depth, rec);
        } else {
            // A name that is no string is reported by the header; the object is made all the same.
            std::string name = stringMember(node, "name", "Object");
            object = &world_.createObject(name, parent);
            if (rec) {
                // Set only once the object is really made. A node that is left earlier keeps the
                // kind Skipped, and a replay makes nothing for it.
                rec->kind = ObjectRecord::Kind::Plain;
                rec->createName = name;
            }
            applyHeader(*object, node, pointer, pending, rec ? &rec->header : nullptr);
            addComponents(*object, node, pointer, pending, rec ? &rec->components : nullptr);
        }
        if (!object) return nullptr;
        buildChildren(*object, node, pointer, pending, depth, rec);
        return object;
    }

    // Builds again what rec says an earlier build of the same node made.
    SceneObject* replay(const ObjectRecord& rec, Transform* parent, PendingRefs& pending, int depth) {
        // Does no depth check of its own, so the caller has to know that the record suits this
        // depth: buildTemplate asks fits first, and scene objects are both recorded and replayed
        // at depth 1.
        SceneObject* object = nullptr;
        switch (rec.kind) {
            case ObjectRecord::Kind::Skipped: return nullptr;
            case ObjectRecord::Kind::Plain:
                object = &world_.createObject(rec.createName, parent);
                // The header's name, when given, is the one the object was made with.
                replayHeader(*object, rec.header, pending, false);
                for (const ComponentRecord& c : rec.components) replayComponent(object, c, pending);
                break;
            // The path through build makes the node's children from the JSON as well, so it
            // returns at once instead of going on to the recorded children below.
            case ObjectRecord::Kind::Instance:
                // The template was not there for the first build: read the node as that build did.
                if (!rec.instanceBuilt) return build(*rec.node, parent, rec.pointer, pending, depth);
                object = replayInstance(rec, parent, depth);
                break;
        }
        if (!object) return nullptr;
        for (const ObjectRecord& child : rec.children)
            replay(child, &object->transform(), pending, depth + 1);
        return object;
    }

private:
    // The array under key of a node, or nullptr when there is none (a value that is no array
    // is reported).
    const json* arrayMember(const json& node, const char* key, const std::string& pointer) {
        const json* it = member(node, key);
        if (it && !it->is_array()) {
            log::warning(file_ + ": " + pointer + "/" + key + ": expected an array");
            return nullptr;
        }
        return it;
    }

    // A value is recorded only after it was accepted, so an optional left empty tells replayHeader
    // to leave that property alone. The transform differs: its record is made whenever the key is
    // there, and its valid flag tells whether there was anything to read.
    void applyHeader(SceneObject& object, const json& node, const std::string& pointer, PendingRefs& pending,
                     HeaderRecord* rec) {
        if (const json* it = member(node, "name")) {
            if (it->is_string()) {
                object.setName(it->get<std::string>());
                if (rec) rec->name = object.name();
            } else {
                log::warning(file_ + ": " + pointer + "/name: expected a string");
            }
        }
        if (const json* it = member(node, "tag"); it && it->is_string()) {
            object.setTag(it->get<std::string>());
            if (rec) rec->tag = it->get<std::string>();
        }
        if (const json* it = member(node, "layer")) {
            if (it->is_number_integer()) {
                object.setLayer(it->get<int>());
                // The layer it got: one outside the range was reported and replaced.
                if (rec) rec->layer = object.layer();
            } else {
                log::warning(file_ + ": " + pointer + "/layer: expected a whole number 0..31");
            }
        }
        if (const json* it = member(node, "active")) {
            if (it->is_boolean()) {
                object.setActive(it->get<bool>());
                if (rec) rec->active = it->get<bool>();
            } else {
                log::warning(file_ + ": " + pointer + "/active: expected a boolean");
            }
        }
        if (const json* it = member(node, "transform"))
            readTransform(object, *it, pointer + "/transform", pending,
                          rec ? &rec->transform.emplace() : nullptr);
    }

    // rename is set for instances, whose object comes from the template with the template's name
    // and has to take the node's. A plain object was already created under its final name.
    void replayHeader(SceneObject& object, const HeaderRecord& rec, PendingRefs& pending, bool rename) {
        if (rename && rec.name) object.setName(*rec.name);
        if (rec.tag) object.setTag(*rec.tag);
        if (rec.layer) object.setLayer(*rec.layer);
        if (rec.active) object.setActive(*rec.active);
        if (rec.transform) replayTransform(object, *rec.transform, pending);
    }

    // The type is dealt with before the fields, because useTransform can change which transform
    // the object has. object.transform() is asked again for the reflect, so the values land in the
    // one that stays. With an unknown or refused type the fields are still read, into the
    // transform the object already had.
    void readTransform(SceneObject& object, const json& node, const std::string& pointer,
                       PendingRefs& pending, TransformRecord* rec) {
        if (rec) {
            rec->node = &node;
            rec->pointer = pointer;
        }
        if (!node.is_object()) {
            log::warning(file_ + ": " + pointer + ": expected an object");
            return;
        }
        if (rec) rec->valid = true;
        if (const json* it = member(node, "type"); it && it->is_string()) {
            const ComponentType* type = ComponentRegistry::global().find(it->get<std::string>());
            if (!type || !type->create) {
                log::warning(file_ + ": " + pointer + "/type: unknown transform type \"" +
                             it->get<std::string>() + "\"");
            } else {
                // Recorded before useTransform is tried. If it refuses, a replay tries the same
                // type again and goes on without a message.
                if (rec) rec->type = type;
                if (&object.transform().componentType() != type && !object.useTransform(*type))
                    log::warning(file_ + ": " + pointer + "/type: \"" + type->name +
                                 "\" is not a transform type");
            }
        }
        JsonReader reader(node, file_, pointer, &pending);
        if (rec) reader.recordInto(&rec->fields);
        object.transform().reflect(reader);
    }

    // Same order as readTransform: first the type, then the fields. rec.node points into the
    // parsed document, so that JSON has to live as long as the record does.
    void replayTransform(SceneObject& object, const TransformRecord& rec, PendingRefs& pending) {
        if (!rec.valid) return;
        if (rec.type && &object.transform().componentType() != rec.type) object.useTransform(*rec.type);
        if (replayInto(object.transform(), rec.fields, pending)) return;
        JsonReader again(*rec.node, file_, rec.pointer, &pending);
        object.transform().reflect(again);
    }

    void addComponents(SceneObject& object, const json& node, const std::string& pointer,
                       PendingRefs& pending, std::vector<ComponentRecord>* rec) {
        const json* it = arrayMember(node, "components", pointer);
        if (!it) return;
        // Room for the whole list at once, so records already written do not move while later
        // entries add theirs.
        if (rec) rec->reserve(it->size());
        for (size_t i = 0; i < it->size(); ++i) {
            const json& entry = (*it)[i];
            std::string p = pointer + "/components/" + std::to_string(i);
            ComponentRecord* c = nullptr;
            if (rec) {
                // Added before the entry is checked, so the list matches the JSON entry for entry.
                // A skipped one keeps a null type, which is what replayComponent looks for.
                c = &rec->emplace_back();
                c->entry = &entry;
                c->pointer = p;
            }
            const json* typeField = member(entry, "type");
            if (!typeField || !typeField->is_string()) {
                log::warning(file_ + ": " + p + ": expected {\"type\": name, ...}; skipped");
                continue;
            }
            std::string typeName = typeField->get<std::string>();
            const ComponentType* type = ComponentRegistry::global().find(typeName);
            if (!type) {
                log::warning(file_ + ": " + p + ": unknown component type \"" + typeName + "\"; skipped");
                continue;
            }
            // Set before add, which may give nothing. The record then has a type but read is still
            // false, so a later build tries add again and, if it works this time, reads the fields
            // from the JSON.
            if (c) c->type = type;
            Component* made = object.add(*type);
            if (!made) continue;
            readComponent(*made, entry, p, pending, c);
        }
    }

    void replayComponent(SceneObject* object, const ComponentRecord& rec, PendingRefs& pending) {
        if (!rec.type) return;
        if (Component* made = object->add(*rec.type)) replayFields(*made, rec, pending);
    }

    // Serves both a component entry and an override's "values". Unused keys can be asked for only
    // after reflect, since its visits are what uses them up.
    void readComponent(Component& c, const json& entry, const std::string& pointer, PendingRefs& pending,
                       ComponentRecord* rec) {
        JsonReader reader(entry, file_, pointer, &pending);
        if (rec) reader.recordInto(&rec->fields);
        c.reflect(reader);
        if (const json* it = member(entry, "enabled"); it && it->is_boolean()) {
            c.setEnabled(it->get<bool>());
            if (rec) rec->enabled = it->get<bool>() ? 1 : 0;
        }
        for (const std::string& key : reader.unusedKeys()) {
            // These two are read outside the reader ("type" by addComponents, "enabled" just
            // above), so the reader counts them as unused.
            if (key == "type" || key == "enabled") continue;
            log::warning(file_ + ": " + pointer + "/" + key + ": " + c.componentType().name +
                         " has no field \"" + key + "\"; ignored");
        }
        if (rec) rec->read = true;
    }

    // A component's recorded fields; read from JSON again when the first build did not read
    // them or when its reflect now visits other fields.
    void replayFields(Component& c, const ComponentRecord& rec, PendingRefs& pending) {
        // enabled is set after the fields, as in readComponent. -1 means that the JSON did not
        // give it, and the component keeps the state it has.
        if (rec.read && replayInto(c, rec.fields, pending)) {
            if (rec.enabled >= 0) c.setEnabled(rec.enabled == 1);
            return;
        }
        // Passes no record, so the old one stays as it was and a later build that diverges comes
        // here again.
        readComponent(c, *rec.entry, rec.pointer, pending, nullptr);
    }

    // Children share their parent's pending list and so its scope: a path in a grandchild still
    // starts at the tree's root. Each entry gets a record, even one that turns out to be no
    // object, and the depth grows by one per level.
    void buildChildren(SceneObject& object, const json& node, const std::string& pointer,
                       PendingRefs& pending, int depth, ObjectRecord* rec) {
        const json* it = arrayMember(node, "children", pointer);
        if (!it) return;
        if (rec) rec->children.reserve(it->size());
        for (size_t i = 0; i < it->size(); ++i)
            build((*it)[i], &object.transform(), pointer + "/children/" + std::to_string(i), pending,
                  depth + 1, rec ? &rec->children.emplace_back() : nullptr);
    }

    SceneObject* buildInstance(const json& node, const json& name, Transform* parent,
                               const std::string& pointer, int depth, ObjectRecord* rec) {
        if (!name.is_string()) {
            log::warning(file_ + ": " + pointer + "/template: expected a template name");
            return nullptr;
        }
        if (rec) {
            // Filled in before the template is looked up. If that fails, instanceBuilt stays false
            // and the record still holds the node and pointer a later build needs to try again.
            rec->kind = ObjectRecord::Kind::Instance;
            rec->templateName = name.get<std::string>();
            rec->node = &node;
            rec->pointer = pointer;
        }
        const Template* source = world_.resources().loadTemplate(name.get<std::string>());
        if (!source) {
            content::reportFault(file_ + ": " + pointer + "/template: no template named \"" +
                                 name.get<std::string>() + "\"");
            return nullptr;
        }
        // Comes back with the template's own references already resolved. What follows changes a
        // finished tree, and its references go to this builder's list instead.
        SceneObject* object = buildTemplate(*source, parent, depth);
        if (!object) return nullptr;
        if (rec) rec->instanceBuilt = true;
        // Instance values and overrides are read in the including file's scope.
        PendingRefs& outer = scopePending();
        applyHeader(*object, node, pointer, outer, rec ? &rec->header : nullptr);
        addComponents(*object, node, pointer, outer, rec ? &rec->components : nullptr);
        // Runs before build adds this node's own children, so an override cannot reach those, but
        // after the node's components, so it can set values on a component added just above.
        applyOverrides(*object, node, pointer, outer, rec ? &rec->overrides : nullptr);
        return object;
    }

    SceneObject* replayInstance(const ObjectRecord& rec, Transform* parent, int depth) {
        // Looked up by name on each replay, since the record keeps no pointer to the template. If
        // it is gone now, the instance and its recorded children are left out.
        const Template* source = world_.resources().loadTemplate(rec.templateName);
        if (!source) return nullptr;
        SceneObject* object = buildTemplate(*source, parent, depth);
        if (!object) return nullptr;
        PendingRefs& outer = scopePending();
        replayHeader(*object, rec.header, outer, true);
        for (const ComponentRecord& c : rec.components) replayComponent(object, c, outer);
        for (const OverrideRecord& o : rec.overrides) replayOverride(*object, o, outer);
        return object;
    }

    void applyOverrides(SceneObject& object, const json& node, const std::string& pointer,
                        PendingRefs& pending, std::vector<OverrideRecord>* rec) {
        const json* it = arrayMember(node, "overrides", pointer);
        if (!it) return;
        if (rec) rec->reserve(it->size());
        for (size_t i = 0; i < it->size(); ++i)
            applyOverride(object, (*it)[i], pointer + "/overrides/" + std::to_string(i), pending,
                          rec ? &rec->emplace_back() : nullptr);
    }

    // valid and reached mark how far the first build came, and replayOverride picks its way by
    // them. "active" and "transform" take effect on their own; only the component lookup depends
    // on "values" being there.
    void applyOverride(SceneObject& object, const json& o, const std::string& p, PendingRefs& pending,
                       OverrideRecord* rec) {
        if (rec) {
            rec->node = &o;
            rec->pointer = p;
        }
        if (!o.is_object()) {
            log::warning(file_ + ": " + p + ": expected an object; skipped");
            return;
        }
        std::string path = stringMember(o, "path", "");
        if (rec) {
            rec->valid = true;
            rec->path = path;
        }
        // An override without a path, or with one that is not a text, applies to the instance's
        // root.
        Transform* at = path.empty() ? &object.transform() : object.transform().find(path);
        if (!at) {
            content::reportFault(file_ + ": " + p + "/path: the template has no object \"" + path + "\"");
            return;
        }
        if (rec) rec->reached = true;
        SceneObject& target = at->object();
        if (const json* active = member(o, "active"); active && active->is_boolean()) {
            target.setActive(active->get<bool>());
            if (rec) rec->active = active->get<bool>() ? 1 : 0;
        }
        if (const json* t = member(o, "transform"))
            readTransform(target, *t, p + "/transform", pending, rec ? &rec->transform.emplace() : nullptr);
        const json* values = member(o, "values");
        if (!values) return;
        std::string typeName = stringMember(o, "component", "");
        // Written before the component is looked up. If the target lacks it, values.read stays
        // false, and a replay that does find the component reads the fields from the JSON entry
        // kept here.
        if (rec) {
            rec->hasValues = true;
            rec->component = typeName;
            rec->values.entry = values;
            rec->values.pointer = p + "/values";
        }
        Component* c = findComponentByName(&target, typeName);
        if (!c) {
            content::reportFault(file_ + ": " + p + "/component: \"" + target.path() +
                                 "\" has no component \"" + typeName + "\"");
            return;
        }
        readComponent(*c, *values, p + "/values", pending, rec ? &rec->values : nullptr);
    }

    void replayOverride(SceneObject& object, const OverrideRecord& rec, PendingRefs& pending) {
        if (!rec.valid) return;
        // The path is searched again in the new tree, as the record holds no objects. A target or
        // component that is missing now is passed over without a message.
        Transform* at = rec.path.empty() ? &object.transform() : object.transform().find(rec.path);
        if (!at) return;
        // The first build found nothing there: read the override as that build would have.
        if (!rec.reached) return applyOverride(object, *rec.node, rec.pointer, pending, nullptr);
        SceneObject& target = at->object();
        if (rec.active >= 0) target.setActive(rec.active == 1);
        if (rec.transform) replayTransform(target, *rec.transform, pending);
        if (!rec.hasValues) return;
        if (Component* c = findComponentByName(&target, rec.component)) replayFields(*c, rec.values, pending);
    }

public:
    // Builds a template's root in its own scope (its references are relative to its root). The
    // first build writes the template's record; later ones at a depth it fits replay it.
    SceneObject* buildTemplate(const Template& source, Transform* parent, int depth) {
        // A separate builder gives the template its own file name for messages, its own reference
        // list and its own depth counts. The outer record therefore does not count levels inside
        // the template; they are checked here each time the instance is built.
        Builder inner(world_, source.file);
        PendingRefs& pending = inner.scopePending();
        // The template's root counts one level deeper than the node that names it, though both end
        // up as one object. This is also what ends a template that includes itself: each round
        // adds a level until build refuses.
        const int at = depth + 1;
        SceneObject* root = nullptr;
        // A record made at depth 1 with height 2 and nothing cut can be replayed at depth 5 as
        // long as 5 + 2 is within kMaxDepth. If something was cut, only depth 1 will do.
        if (source.record && source.record->nodes.front().fits(at)) {
            root = inner.replay(source.record->nodes.front().object, parent, pending, at);
        } else if (!source.record) {
            auto record = std::make_shared<content::BuildRecord>();
            NodeRecord& node = record->nodes.emplace_back();
            root = inner.recordBuild(source.root, parent, "", pending, at, node);
            // A template that includes itself has already left a record from deeper down.
            if (!source.record) source.record = std::move(record);
        } else {
            // There is a record but it does not suit this depth, so the JSON is built without
            // recording and the record stays for builds it does suit.
            root = inner.build(source.root, parent, "", pending, at);
        }
        if (root) {
            // Has to wait until the whole tree is there, and has to happen before returning,
            // because the paths are relative to this root and the caller's scope has another.
            TreeResolver resolver(world_, root, false);
            pending.resolve(resolver);
        }
        return root;
    }

    // Builds node from JSON and writes what was built into rec.
    SceneObject* recordBuild(const json& node, Transform* parent, const std::string& pointer,
                             PendingRefs& pending, int depth, NodeRecord& rec) {
        // Reset for each recorded node, since one builder records all of a scene's objects and
        // each needs its own height. Built at depth 1 with the deepest level at 3, the height is
        // 2.
        deepest_ = depth;
        cut_ = false;
        SceneObject* object = build(node, parent, pointer, pending, depth, &rec.object);
        rec.depth = depth;
        rec.height = deepest_ - depth;
        rec.cut = cut_;
        return object;
    }

    // The references of the content this builder reads, resolved by its caller.
    PendingRefs& scopePending() { return pending_; }

private:
    World& world_;
    const std::string& file_;
    PendingRefs pending_;
    // While recording: the deepest level built, and whether any object was too deep.
    int deepest_ = 0;
    bool cut_ = false;
};

}  // namespace

SceneObject* buildTemplate(World& world, const Template& source, Transform* parent) {
    Builder builder(world, source.file);
    // Depth 0 stands for the level above, so the template's root is built at 1, like a scene's top
    // objects.
    return builder.buildTemplate(source, parent, 0);
}

void buildSceneObjects(World& world, const json& objects, const std::string& file,
                       std::shared_ptr<content::BuildRecord>* record) {
    Builder builder(world, file);
    PendingRefs& pending = builder.scopePending();
    // Held until the references are resolved (they point into it), whatever the document's
    // owner does with its record meanwhile.
    const std::shared_ptr<const content::BuildRecord> held = record ? *record : nullptr;
    // Three cases: a record to replay, a place for one that is still empty (build and fill it), or
    // no place at all (just build). The replay needs no fits check because scene objects are built
    // at depth 1 in all three.
    if (held) {
        for (const NodeRecord& node : held->nodes) builder.replay(node.object, nullptr, pending, 1);
    } else if (record) {
        auto made = std::make_shared<content::BuildRecord>();
        // One place per object up front, so nodes[i] belongs to objects[i] and no record moves
        // while the rest are built.
        made->nodes.resize(objects.size());
        for (size_t i = 0; i < objects.size(); ++i)
            builder.recordBuild(objects[i], nullptr, "/objects/" + std::to_string(i), pending, 1,
                                made->nodes[i]);
        *record = std::move(made);
    } else {
        for (size_t i = 0; i < objects.size(); ++i)
            builder.build(objects[i], nullptr, "/objects/" + std::to_string(i), pending, 1);
    }
    // One resolve for the whole scene, after the last object, so the first object may refer to the
    // last. There is no single root here, hence the null and the scene scope.
    TreeResolver resolver(world, nullptr, true);
    pending.resolve(resolver);
}

SceneObject* buildCopy(World& world, const Template& copy, Transform* parent,
                       std::vector<Ref<SceneObject>> externals) {
    Builder builder(world, copy.file);
    // Built straight from the JSON, with no record read or written, and with the root at depth 0.
    SceneObject* root = builder.build(copy.root, parent, "", builder.scopePending(), 0);
    if (!root) return nullptr;
    TreeResolver resolver(world, root, false);
    // Must be in place before resolve, or each "$external" in the copy would fail as an object
    // that no longer exists.
    resolver.externals = std::move(externals);
    builder.scopePending().resolve(resolver);
    return root;
}

}  // namespace engine::detail

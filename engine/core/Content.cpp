/*
 * Turns JSON text into live objects, and copies live objects by way of the same kind of JSON. Text
 * becomes a document through parse; a scene document or a template then goes to the builders in
 * detail, inside a Batch on the world. Copying an object writes its tree with JsonWriter, wraps
 * the result in a temporary Template and hands it to buildCopy together with the outside objects
 * it refers to. The instantiate functions work on World::current(), while buildScene is given its
 * world.
 */
#include "engine/core/Content.h"

#include "engine/core/JsonReflect.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextFile.h"
#include "engine/core/World.h"
#include "engine/core/detail/JsonPathTracker.h"
#include "engine/core/detail/ObjectBuilder.h"
#include "engine/core/detail/QuickParse.h"

namespace engine {

using nlohmann::json;

namespace content {

namespace {

// The parser's own words without its "[json.exception.parse_error.101] " prefix.
std::string parserMessage(const json::exception& e) {
    std::string_view text = e.what();
    if (text.starts_with("[json.exception.")) {
        // A message without the closing "] " is returned whole; end + 2 steps over the bracket and
        // the space.
        if (size_t end = text.find("] "); end != std::string_view::npos) text.remove_prefix(end + 2);
    }
    return std::string(text);
}

}  // namespace

std::optional<json> parse(std::string_view text, std::string& error) {
    if (const size_t nul = findNulByte(text); nul != std::string_view::npos) {
        error = "byte " + std::to_string(nul) +
                ": a NUL byte; content is plain text (whatever follows it would be lost)";
        return std::nullopt;
    }
    // Nearly all content is well-formed: read it without following every event, and follow
    // them only to say what is wrong with the rest.
    if (json quick; detail::quickParse(text, kMaxDepth / 2, quick)) return quick;
    // Text that the quick reader turned down is not refused yet: it is parsed again under the full
    // kMaxDepth, and a document that passes this time is returned like any other. The tracker
    // lives outside the try block because its pointer is read after an exception, to say where
    // reading stopped.
    detail::JsonPathTracker tracker(kMaxDepth);
    json::parser_callback_t follow = [&tracker](int depth, json::parse_event_t event, json& parsed) {
        return tracker.onEvent(depth, event, parsed);
    };
    std::string reason;
    try {
        // The last two arguments make the parser throw on errors, which the catches below rely on,
        // and skip comments.
        return json::parse(text.begin(), text.end(), follow, true, true);
    } catch (const detail::JsonPathTracker::Refused& refused) {
        reason = refused.reason;
    } catch (const json::exception& e) {
        reason = parserMessage(e);
    }
    std::string pointer = tracker.pointer();
    // A failure at the root has an empty pointer and is shown as "/".
    error = (pointer.empty() ? std::string("/") : pointer) + ": " + reason;
    return std::nullopt;
}

std::optional<json> parseFile(const std::filesystem::path& file, std::string& error, size_t mostBytes) {
    std::string text;
    if (!readTextFile(file, mostBytes, text, error)) return std::nullopt;
    std::string reason;
    auto parsed = parse(text, reason);
    // When reading fails, readTextFile has filled error itself; only a reason from parse still
    // needs the file name in front.
    if (!parsed) error = file.string() + ": " + reason;
    return parsed;
}

std::string displayName(const World& world, const std::filesystem::path& file) {
    std::error_code ec;
    auto base = world.contentDir().lexically_normal().parent_path();
    // With content in /game/content the base is /game, so /game/content/scenes/a.json is shown as
    // content/scenes/a.json. A result that begins with ".." lies outside the base, and the path is
    // then given as it came.
    auto relative = std::filesystem::relative(file, base, ec);
    if (ec || relative.empty() || relative.native().starts_with("..")) return file.string();
    return relative.string();
}

}  // namespace content

namespace {

// Keeps a world batch open for one scope. The destructor closes it on early returns and exceptions
// too, so a beginBatch is not left without its endBatch.
struct Batch {
    explicit Batch(World& w) : world(w) { world.beginBatch(); }
    ~Batch() { world.endBatch(); }
    World& world;
};

// Accepts null, so callers can pass on the result of a build that made no object without a test of
// their own.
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

namespace {

// The scene's object list, or nothing (with the error logged) when the document has none.
const json* sceneObjects(const json& document, const std::string& file) {
    if (isSceneDocument(document)) return &*document.find("objects");
    log::error(file + ": expected {\"objects\": [...]} at the top");
    return nullptr;
}

// Both buildScene overloads end here; a null record means that the caller keeps nothing between
// builds. A document of the wrong shape still opens and closes a batch, but builds nothing.
void buildObjects(World& world, const json& document, const std::string& file,
                  std::shared_ptr<BuildRecord>* record) {
    Batch batch(world);
    if (const json* objects = sceneObjects(document, file))
        detail::buildSceneObjects(world, *objects, file, record);
}

}  // namespace

void buildScene(World& world, const json& document, const std::string& file) {
    buildObjects(world, document, file, nullptr);
}

void buildScene(World& world, const json& document, const std::string& file,
                std::shared_ptr<BuildRecord>& record) {
    buildObjects(world, document, file, &record);
}

}  // namespace content

SceneObject* instantiate(const Template& source, Transform* parent) {
    World& world = World::current();
    Batch batch(world);
    return detail::buildTemplate(world, source, parent);
}

SceneObject* instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent) {
    World& world = World::current();
    Batch batch(world);
    SceneObject* object = detail::buildTemplate(world, source, parent);
    // The pose is set while the batch is still open, so whatever endBatch sets off finds the
    // object already in its place.
    place(object, position, rotation);
    return object;
}

namespace {

// Index path from root down to object, or nothing when object is outside root's tree.
std::optional<json> indexPath(const SceneObject& root, const SceneObject* object) {
    // Climbs from object through its parents, noting each sibling index, then reverses the list.
    // The second child of root's first child gives [0, 1]. Root itself gives [], which still
    // counts as found, unlike the empty optional. object must not be null.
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

// Writes one object and, by recursion, its children. The transform has a key of its own, so the
// component loop passes it by.
json writeObject(const SceneObject& object, const JsonWriter::RefEncoder& encoder) {
    json node{{"name", object.name()},
              {"tag", object.tag()},
              {"layer", object.layer()},
              {"active", object.activeSelf()}};
    {
        JsonWriter w(encoder);
        object.transform().reflect(w);
        node["transform"] = std::move(w.result());
        // The registry holds one entry per C++ type, so comparing addresses compares types; a
        // plain Transform needs no type name.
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
        // Written only when off, as a component starts out enabled.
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
    // A target inside the copied tree is written as its index path from the root; one outside is
    // written as its place in externals, {"$external": 0} for the first. The same outside object
    // met twice takes two places.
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
    // The JSON is complete before the batch opens and before any new object exists, so a copy
    // placed beneath its own original does not end up containing itself.
    Template copy{original.name(), "copy of '" + original.path() + "'", std::move(tree)};

    Batch batch(world);
    return detail::buildCopy(world, copy, parent, std::move(externals));
}

SceneObject* instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent) {
    SceneObject* copy = instantiate(original, parent);
    place(copy, position, rotation);
    return copy;
}

}  // namespace engine

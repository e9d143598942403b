/*
 * Turns JSON object trees into live scene objects and writes live trees back into the same JSON
 * shape. Reading takes two passes: Build creates objects, components and children recursively,
 * noting ids and queueing the "fields" blocks, then ApplyPendingFields fills those blocks once the
 * ids are known, so a reference may point forward in the file. Both passes run inside one runtime
 * batch. A broken node or entry adds a message to a shared error list and is skipped, while its
 * neighbours still load. Cloning a live object is a write followed by a build of the result.
 */
#include "engine/Assets/SceneFile.h"
#include "engine/Core/LogTags.h"

#include <unordered_map>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/AssetReference.h"
#include "engine/Assets/Prefab.h"
#include "engine/Core/Layers.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/TypeRegistry.h"

namespace Engine {

namespace {

// Counts prefabs inside prefabs, not plain children. A prefab that contains itself runs into this
// limit and ends with an error instead of recursing forever.
constexpr int kMaxPrefabDepth = 16;
// Children within children (prefabs included): far beyond any level, and well within the stack.
constexpr int kMaxObjectDepth = 128;

// Member lookups without building a key string each time.
const Json* Member(const Json& node, std::string_view key) {
    // Anything that is not an object has no members, so callers may ask without checking the kind
    // first.
    if (!node.is_object()) return nullptr;
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (it.key() == key) return &*it;
    }
    return nullptr;
}
// A key whose value is null counts as present, so "tag": null reaches the type check and is
// reported rather than ignored.
bool Has(const Json& node, std::string_view key) { return Member(node, key) != nullptr; }
// Dereferences the lookup unchecked: call it only after Has returned true for the same key.
const Json& At(const Json& node, std::string_view key) { return *Member(node, key); }

// Ids are local to one file; every prefab instance gets its own space for the prefab's ids.
struct IdSpace {
    std::string fileName;
    // Borrowed pointers to scene objects and components alike, read by Resolve during the build.
    std::unordered_map<long long, Object*> objects;
};

// Serves one load: call Build for each root, then ApplyPendingFields once. The error list belongs
// to the caller and must outlive the builder.
class SceneBuilder {
public:
    SceneBuilder(SceneId scene, std::vector<std::string>& errors) : m_scene(scene), m_errors(errors) {}

    SceneObject* Build(const Json& node, IdSpace& space, Transform* parent, const JsonPath& path, int depth);
    void ApplyPendingFields();

    // Each space has its own heap allocation, so the returned reference stays valid when nested
    // prefabs make m_spaces grow. Outer Build calls and queued fields hold on to these addresses.
    IdSpace& NewSpace(std::string fileName) {
        m_spaces.push_back(std::make_unique<IdSpace>());
        m_spaces.back()->fileName = std::move(fileName);
        return *m_spaces.back();
    }

private:
    struct PendingFields {
        Ref<Object> target;
        // Only the address is stored, so each document passed to Build must stay alive until
        // ApplyPendingFields has run.
        const Json* fields;  // inside a document that outlives the build
        IdSpace* space;
    };

    void Error(const IdSpace& space, const JsonPath& path, const std::string& message) {
        m_errors.push_back(space.fileName + ": " + path.ToString() + ": " + message);
    }
    void Register(const Json& node, Object& object, IdSpace& space, const JsonPath& path);
    void ApplyProperties(SceneObject& object, const Json& node, IdSpace& space, const JsonPath& path);
    void ApplyTransform(SceneObject& object, const Json& transform, IdSpace& space, const JsonPath& path);
    void AddComponents(SceneObject& object, const Json& components, IdSpace& space, const JsonPath& path);
    void AddChildren(SceneObject& object, const Json& children, IdSpace& space, const JsonPath& path, int depth);
    void ApplyOverrides(SceneObject& instance, const Json& overrides, IdSpace& space, const JsonPath& path);
    Object* Resolve(const Json& reference, IdSpace& space, std::string& error);

    SceneId m_scene;
    std::vector<std::string>& m_errors;
    std::vector<std::unique_ptr<IdSpace>> m_spaces;
    std::vector<PendingFields> m_pending;
    // Number of Build calls now on the stack, prefab roots included, whereas the depth parameter
    // of Build grows only on entering a prefab.
    int m_objectDepth = 0;
};

// An id is optional, but without one nothing in the file can refer to the object.
void SceneBuilder::Register(const Json& node, Object& object, IdSpace& space, const JsonPath& path) {
    if (!Has(node, "id")) return;
    const Json& id = At(node, "id");
    if (!id.is_number_integer()) {
        Error(space, path.Member("id"), "an id must be a whole number");
        return;
    }
    // emplace keeps the existing entry: if two nodes both say id 3, references to 3 reach the one
    // registered first and the second is only reported.
    const auto [it, added] = space.objects.emplace(id.get<long long>(), &object);
    if (!added) Error(space, path.Member("id"), "the id " + id.dump() + " is used twice");
}

// Returns null only when the node itself can't be built; faults in its properties, components or
// children are reported and the object is still returned. A prefab node builds the prefab's root
// by recursion and then lays its own values over it, while a plain node creates a fresh object.
// Components and children are then added in the same way for both.
SceneObject* SceneBuilder::Build(const Json& node, IdSpace& space, Transform* parent, const JsonPath& path, int depth) {
    if (!node.is_object()) {
        Error(space, path, "an object must be a JSON object");
        return nullptr;
    }
    // A root arrives with a count of 0, so 128 levels are built and a node on the next one is
    // refused along with everything below it.
    if (m_objectDepth >= kMaxObjectDepth) {
        Error(space, path, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        return nullptr;
    }
    // Lowers the count again on every way out, including the early returns below. A missed
    // decrement would make later siblings look deeper than they are.
    struct Nested {
        int& depth;
        explicit Nested(int& d) : depth(++d) {}
        ~Nested() { --depth; }
    } nested(m_objectDepth);
    Runtime& runtime = Runtime::Current();
    SceneObject* object = nullptr;
    if (Has(node, "prefab")) {
        const Json& name = At(node, "prefab");
        if (!name.is_string()) {
            Error(space, path.Member("prefab"), "expects a prefab name");
            return nullptr;
        }
        // Nodes of the starting document have depth 0 and those of a prefab it uses have depth 1.
        // A prefab reference at depth 15 still loads, one at depth 16 is refused.
        if (depth >= kMaxPrefabDepth) {
            Error(space, path, "prefabs nest too deep (a prefab that contains itself?)");
            return nullptr;
        }
        const Prefab* prefab = AssetDatabase::LoadPrefab(name.get<std::string>());
        if (!prefab) {
            Error(space, path.Member("prefab"), "no prefab named '" + name.get<std::string>() + "'");
            return nullptr;
        }
        // The prefab's ids live in their own space, so two instances of one prefab never clash
        // with each other or with the outer file. The path starts over at "$" because messages
        // from in there name the prefab's file.
        IdSpace& inner = NewSpace(prefab->FileName());
        object = Build(prefab->Root(), inner, parent, JsonPath("$"), depth + 1);
        if (!object) return nullptr;
        // The instance's id goes into the outer file's space and stands for the prefab's root.
        // Objects further down are reached from it with a "path".
        Register(node, *object, space, path);
        // Runs after the prefab is fully built, so the instance's values replace the prefab's.
        // Overrides come next, before the instance's own components and children are added, so
        // their paths and indices count only what the prefab contains.
        ApplyProperties(*object, node, space, path);
        if (Has(node, "overrides")) ApplyOverrides(*object, At(node, "overrides"), space, path.Member("overrides"));
    } else {
        // A name of the wrong kind falls back to "Object" here and is reported by ApplyProperties
        // below.
        const std::string name = Has(node, "name") && At(node, "name").is_string() ? At(node, "name").get<std::string>()
                                                                                   : std::string("Object");
        // A child joins its parent's scene, which may differ from the builder's scene when a copy
        // is placed under an object living elsewhere.
        const SceneId scene = parent ? parent->Owner().Scene() : m_scene;
        object = &runtime.CreateObjectInScene(name, scene);
        // Parented before the properties are applied, so the local pose from the file is set with
        // the final parent in place.
        if (parent) object->GetTransform().SetParent(parent, false);
        Register(node, *object, space, path);
        ApplyProperties(*object, node, space, path);
    }
    if (Has(node, "components")) AddComponents(*object, At(node, "components"), space, path.Member("components"));
    if (Has(node, "children")) AddChildren(*object, At(node, "children"), space, path.Member("children"), depth);
    return object;
}

// Shared by plain nodes, prefab instances and override entries. Only keys that are present are
// touched, which is what lets an instance change a single value and keep the rest of the prefab. A
// value of the wrong kind is reported and the old one stays.
void SceneBuilder::ApplyProperties(SceneObject& object, const Json& node, IdSpace& space, const JsonPath& path) {
    if (Has(node, "name")) {
        if (At(node, "name").is_string()) object.SetName(At(node, "name").get<std::string>());
        else Error(space, path.Member("name"), "expects a string");
    }
    if (Has(node, "tag")) {
        if (At(node, "tag").is_string()) object.SetTag(At(node, "tag").get<std::string>());
        else Error(space, path.Member("tag"), "expects a string");
    }
    if (Has(node, "layer")) {
        const Json& layer = At(node, "layer");
        // Stays at -1 for a wrong kind or a number too large for int, so these cases and unknown
        // layer numbers all end in the one range check below.
        int value = -1;
        if (layer.is_number_integer() && Detail::FitsInteger<int>(layer)) value = layer.get<int>();
        else if (layer.is_string()) value = Layers::NameToLayer(layer.get<std::string>());
        if (value < 0 || value >= Layers::Count) Error(space, path.Member("layer"), "unknown layer " + layer.dump());
        else object.SetLayer(value);
    }
    if (Has(node, "transform")) ApplyTransform(object, At(node, "transform"), space, path.Member("transform"));
    if (Has(node, "active")) {
        if (At(node, "active").is_boolean()) object.SetActive(At(node, "active").get<bool>());
        else Error(space, path.Member("active"), "expects true or false");
    }
}

// Swaps the transform's type first if asked to, then sets the pose at once. The remaining fields
// wait for the second pass, because they may hold references.
void SceneBuilder::ApplyTransform(SceneObject& object, const Json& transform, IdSpace& space, const JsonPath& path) {
    if (!transform.is_object()) {
        Error(space, path, "expects an object");
        return;
    }
    DeserializeContext context;
    context.fileName = space.fileName;
    if (Has(transform, "type")) {
        const Json& type = At(transform, "type");
        const ClassInfo* info = type.is_string() ? TypeRegistry::Instance().Find(type.get<std::string>()) : nullptr;
        std::unique_ptr<Object> created = info && info->create ? info->create() : nullptr;
        auto* replacement = dynamic_cast<Transform*>(created.get());
        if (!replacement) {
            // A bad type does not end the method: the pose below is still applied to the transform
            // the object already has.
            Error(space, path.Member("type"), "not a registered transform type: " + type.dump());
        } else if (std::type_index(typeid(object.GetTransform())) != std::type_index(typeid(*replacement))) {
            // Ownership moves from the Object pointer to a Transform pointer, and the release must
            // come first so that two owners never hold the same instance. When the types already
            // match, the existing transform stays and the new instance is dropped at the end of
            // this block.
            created.release();
            Transform::ReplaceOn(object, std::unique_ptr<Transform>(replacement));
        }
    }
    // Fetched only after a possible replacement, so the pose lands on the transform the object has
    // now.
    Transform& target = object.GetTransform();
    if (Has(transform, "position")) {
        Vector3 position = target.LocalPosition();
        if (TypeOf<Vector3>().fromJson(&position, At(transform, "position"), TypeOf<Vector3>(), context,
                                       path.Member("position")))
            target.SetLocalPosition(position);
    }
    if (Has(transform, "rotation")) {
        const Json& rotation = At(transform, "rotation");
        // The length decides the meaning: [0, 90, 0] is taken as Euler angles, while [0, 0, 0, 1]
        // goes to the quaternion reader, as does any value that is not a list of three.
        if (rotation.is_array() && rotation.size() == 3) {
            Vector3 euler{0.0f};
            if (TypeOf<Vector3>().fromJson(&euler, rotation, TypeOf<Vector3>(), context, path.Member("rotation")))
                target.SetLocalRotation(Quaternions::Euler(euler));
        } else {
            Quaternion q = target.LocalRotation();
            if (TypeOf<Quaternion>().fromJson(&q, rotation, TypeOf<Quaternion>(), context, path.Member("rotation")))
                target.SetLocalRotation(q);
        }
    }
    if (Has(transform, "scale")) {
        const Json& scale = At(transform, "scale");
        Vector3 value = target.LocalScale();
        // A single number scales all axes alike: "scale": 2 gives (2, 2, 2).
        if (scale.is_number()) {
            float uniform = 1.0f;
            std::string reason;
            if (Detail::FiniteNumber(scale, uniform, reason)) target.SetLocalScale(Vector3(uniform));
            else Error(space, path.Member("scale"), reason);
        } else if (TypeOf<Vector3>().fromJson(&value, scale, TypeOf<Vector3>(), context, path.Member("scale"))) {
            target.SetLocalScale(value);
        }
    }
    // Passed on unchanged, since the context was given the file name above. ApplyPendingFields
    // leaves that name unset and puts it in front of each message itself.
    for (const std::string& message : context.errors) m_errors.push_back(message);
    if (Has(transform, "fields")) m_pending.push_back({Ref<Object>(target), &At(transform, "fields"), &space});
}

// Each entry stands alone: one without a type, or with a type that is not a registered component,
// is reported and skipped, and the others are still added in file order.
void SceneBuilder::AddComponents(SceneObject& object, const Json& components, IdSpace& space, const JsonPath& path) {
    if (!components.is_array()) {
        Error(space, path, "expects a list of components");
        return;
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Json& entry = components[i];
        const JsonPath at = path.Index(static_cast<long>(i));
        if (!entry.is_object() || !Has(entry, "type") || !At(entry, "type").is_string()) {
            Error(space, at, "a component needs a \"type\"");
            continue;
        }
        const std::string type = At(entry, "type").get<std::string>();
        const ClassInfo* info = TypeRegistry::Instance().Find(type);
        if (!info || info->kind != ClassKind::Component || !info->create) {
            Error(space, at, "unknown component type '" + type + "' on object '" + object.Name() + "'");
            continue;
        }
        std::unique_ptr<Object> created = info->create();
        auto* component = dynamic_cast<Component*>(created.get());
        created.release();
        std::unique_ptr<Component> owned(component);
        if (Has(entry, "enabled") && At(entry, "enabled").is_boolean())
            owned->SetEnabled(At(entry, "enabled").get<bool>());
        // The enabled state is set before this call, so the component joins the object already in
        // its final state. From here on the object owns it, and the id and the queued fields use
        // the returned reference.
        Component& added = object.AddComponent(std::move(owned));
        Register(entry, added, space, at);
        if (Has(entry, "fields")) m_pending.push_back({Ref<Object>(added), &At(entry, "fields"), &space});
    }
}

void SceneBuilder::AddChildren(SceneObject& object, const Json& children, IdSpace& space, const JsonPath& path,
                               int depth) {
    if (!children.is_array()) {
        Error(space, path, "expects a list of objects");
        return;
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Children share the parent's id space and prefab depth. A null result needs no handling,
        // as Build has already reported the reason.
        Build(children[i], space, &object.GetTransform(), path.Index(static_cast<long>(i)), depth);
    }
}

// Changes parts of a freshly built prefab instance. An entry picks an object by path, sets
// properties on it and, if it names a type, goes on to one of its components.
void SceneBuilder::ApplyOverrides(SceneObject& instance, const Json& overrides, IdSpace& space, const JsonPath& path) {
    if (!overrides.is_array()) {
        Error(space, path, "expects a list of overrides");
        return;
    }
    for (std::size_t i = 0; i < overrides.size(); ++i) {
        const Json& entry = overrides[i];
        const JsonPath at = path.Index(static_cast<long>(i));
        if (!entry.is_object()) {
            Error(space, at, "an override must be an object");
            continue;
        }
        // Without a path, or with an empty one, the entry applies to the instance's root.
        SceneObject* target = &instance;
        if (Has(entry, "path") && At(entry, "path").is_string() && !At(entry, "path").get<std::string>().empty()) {
            Transform* found = instance.GetTransform().Find(At(entry, "path").get<std::string>());
            if (!found) {
                Error(space, at.Member("path"), "no object " + At(entry, "path").dump() + " in the prefab");
                continue;
            }
            target = &found->Owner();
        }
        ApplyProperties(*target, entry, space, at);
        // An entry without a type changes only the object itself and is complete at this point.
        if (!Has(entry, "type")) continue;
        const std::string type = At(entry, "type").is_string() ? At(entry, "type").get<std::string>() : std::string();
        const ClassInfo* info = TypeRegistry::Instance().Find(type);
        if (!info) {
            Error(space, at.Member("type"), "unknown component type '" + type + "'");
            continue;
        }
        const Json* indexNode = Member(entry, "index");
        // A missing index, or one that is not a whole number within int, means the first match.
        const int index = indexNode && indexNode->is_number_integer() && Detail::FitsInteger<int>(*indexNode)
                              ? indexNode->get<int>()
                              : 0;
        Component* component = nullptr;
        int seen = 0;
        for (const auto& candidate : target->Components()) {
            const ClassInfo* candidateInfo = TypeRegistry::Instance().FindFor(*candidate);
            // The index counts matching components only, because seen++ is reached just when IsA
            // holds, and IsA also lets derived types match. With components A, B, A and an entry
            // for type A with index 1, the first A sees 0, B is not counted and the last A sees 1
            // and is chosen. A negative index matches nothing and ends in the error below.
            if (candidateInfo && candidateInfo->IsA(*info) && seen++ == index) {
                component = candidate.get();
                break;
            }
        }
        if (!component) {
            Error(space, at, "object '" + target->Name() + "' has no " + type + " to override");
            continue;
        }
        // Puts the prefab's component into the outer file's id space, so that file can refer to a
        // component inside the instance.
        Register(entry, *component, space, at);
        // The prefab's own fields were queued while it was built, so these come later in the queue
        // and win over them. Reordering the queue would break overrides.
        if (Has(entry, "fields")) m_pending.push_back({Ref<Object>(component), &At(entry, "fields"), &space});
    }
}

// Turns a reference into a live object: "ref" looks in the id space of the file that holds the
// field, everything else is handed to the asset lookup. On failure it returns null and sets the
// error text.
Object* SceneBuilder::Resolve(const Json& reference, IdSpace& space, std::string& error) {
    if (reference.is_object() && Has(reference, "ref")) {
        const Json& id = At(reference, "ref");
        if (!id.is_number_integer()) {
            error = "a reference id must be a whole number";
            return nullptr;
        }
        auto it = space.objects.find(id.get<long long>());
        if (it == space.objects.end()) {
            error = "no object with id " + id.dump();
            return nullptr;
        }
        Object* object = it->second;
        if (Has(reference, "path") && At(reference, "path").is_string()) {
            // The path may start at an object or at one of its components; for a component the
            // search begins at its owner.
            auto* sceneObject = dynamic_cast<SceneObject*>(object);
            if (!sceneObject) {
                if (auto* component = dynamic_cast<Component*>(object)) sceneObject = &component->Owner();
            }
            Transform* found =
                sceneObject ? sceneObject->GetTransform().Find(At(reference, "path").get<std::string>()) : nullptr;
            if (!found) {
                error = "no object " + At(reference, "path").dump() + " below id " + id.dump();
                return nullptr;
            }
            return &found->Owner();
        }
        return object;
    }
    return ResolveAssetReference(reference, error);
}

// Second pass, in queue order. It must run after the last Build, since a field may refer to an
// object that comes later in the file.
void SceneBuilder::ApplyPendingFields() {
    DeserializeContext context;
    context.warnUnknownFields = true;
    // The resolver captures this variable by reference, so one context serves all entries. It has
    // to point at the entry's own space before ReadObject runs, or ids would be looked up in
    // another file's space.
    IdSpace* space = nullptr;
    context.resolveReference = [this, &space](const Json& reference, std::string& error) {
        return Resolve(reference, *space, error);
    };
    const TypeRegistry& registry = TypeRegistry::Instance();
    for (PendingFields& pending : m_pending) {
        Object* target = pending.target.Get();
        // The weak reference comes back empty if the target has gone since it was queued, and its
        // fields are then dropped.
        if (!target) continue;
        space = pending.space;
        registry.ReadObject(*target, *pending.fields, context, JsonPath("fields"));
        if (context.errors.empty()) continue;
        // Where it happened, worked out only when something went wrong.
        const auto* component = dynamic_cast<Component*>(target);
        const ClassInfo* info = registry.FindFor(*target);
        const std::string where = "object '" + (component ? component->Owner().Name() : target->Name()) + "', " +
                                  (info ? info->name : std::string("component"));
        for (std::string& message : context.errors) m_errors.push_back(space->fileName + ": " + where + ": " + message);
        // The context is reused, so messages left here would be reported again under the next
        // target.
        context.errors.clear();
    }
    m_pending.clear();
}

void LogAll(const std::vector<std::string>& errors, std::size_t from) {
    for (std::size_t i = from; i < errors.size(); ++i) LogTags::Assets.Error(errors[i]);
}

// Writing: ids for everything below the root, live references for the rest.
class SceneWriter {
public:
    // Numbers the whole tree before anything is written, because a field may refer to an object
    // that is written later. The order is object, its components, then its children: a root with
    // two components takes 1, 2 and 3, and its first child takes 4.
    void AssignIds(const SceneObject& object) {
        m_ids[&object] = m_next++;
        for (const auto& component : object.Components()) m_ids[component.get()] = m_next++;
        for (const Transform* child : object.GetTransform().Children()) AssignIds(child->Owner());
    }

    // Needs AssignIds to have run on the same tree: looking up an object without an id here would
    // insert it with id 0.
    Json Write(const SceneObject& object) {
        Json node = Json::object();
        node["id"] = m_ids[&object];
        node["name"] = object.Name();
        node["active"] = object.ActiveSelf();
        node["layer"] = object.Layer();
        node["tag"] = object.Tag();
        const Transform& transform = object.GetTransform();
        SerializeContext context = Context();
        Json pose = Json::object();
        const ClassInfo* transformInfo = TypeRegistry::Instance().FindFor(transform);
        // The type is written only for a class derived from Transform. A plain one needs nothing
        // but its pose, so it gets no "fields" either.
        if (std::type_index(typeid(transform)) != std::type_index(typeid(Transform)) && transformInfo) {
            pose["type"] = transformInfo->name;
        }
        pose["position"] = TypeOf<Vector3>().toJson(&transform.LocalPosition(), TypeOf<Vector3>(), context);
        pose["rotation"] = TypeOf<Quaternion>().toJson(&transform.LocalRotation(), TypeOf<Quaternion>(), context);
        pose["scale"] = TypeOf<Vector3>().toJson(&transform.LocalScale(), TypeOf<Vector3>(), context);
        if (pose.contains("type")) pose["fields"] = TypeRegistry::Instance().WriteObject(transform, context);
        node["transform"] = std::move(pose);
        Json components = Json::array();
        for (const auto& component : object.Components()) {
            // The transform is already written under "transform"; listing it here as well would
            // make a load add it a second time.
            if (component.get() == &transform) continue;
            const ClassInfo* info = TypeRegistry::Instance().FindFor(*component);
            if (!info) {
                LogTags::Assets.Warning("A component of an unregistered type on " + object.Name() + " is not copied");
                continue;
            }
            Json entry = Json::object();
            entry["type"] = info->name;
            entry["id"] = m_ids[component.get()];
            entry["enabled"] = component->IsEnabled();
            entry["fields"] = TypeRegistry::Instance().WriteObject(*component, context);
            components.push_back(std::move(entry));
        }
        node["components"] = std::move(components);
        Json children = Json::array();
        for (const Transform* child : transform.Children()) children.push_back(Write(child->Owner()));
        node["children"] = std::move(children);
        return node;
    }

private:
    // The order of the lookups decides what a copy shares. Targets inside the written tree become
    // ids, so a clone's inner references lead to the clone's own parts; assets are written by
    // name, and what is left stays a reference to the live object. The callback captures this
    // writer, so a context must not outlive it.
    SerializeContext Context() {
        SerializeContext context;
        context.writeReference = [this](const Object& target) -> Json {
            if (auto it = m_ids.find(&target); it != m_ids.end()) return Json{{"ref", it->second}};
            if (auto name = AssetDatabase::NameOf(target)) return Json{{"asset", *name}};
            return LiveReference(target);
        };
        return context;
    }

    std::unordered_map<const Object*, long long> m_ids;
    long long m_next = 1;
};

}  // namespace

SceneLoadResult SceneFile::Load(const Json& document, const std::string& fileName, SceneId scene) {
    SceneLoadResult result;
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        result.errors.push_back(fileName + ": a scene needs a list of \"objects\"");
        // Only a document that can't be read as a scene at all is reported here; faults in single
        // objects are just collected and logged.
        AssetDatabase::ReportUnreadable(result.errors.back());
        return result;
    }
    Runtime& runtime = Runtime::Current();
    SceneBuilder builder(scene, result.errors);
    IdSpace& space = builder.NewSpace(fileName);
    runtime.BeginBatch();
    const Json& objects = document["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const JsonPath objectsPath("objects");
        if (SceneObject* root = builder.Build(objects[i], space, nullptr, objectsPath.Index(static_cast<long>(i)), 0)) {
            result.roots.push_back(root);
        }
    }
    // Has to come before EndBatch, as the creation steps held back by the batch expect filled
    // fields.
    builder.ApplyPendingFields();
    LogAll(result.errors, 0);
    runtime.EndBatch();
    return result;
}

SceneLoadResult SceneFile::LoadFile(const std::string& path, SceneId scene) {
    JsonError error;
    auto document = ReadJsonFile(path, &error);
    if (!document) {
        SceneLoadResult result;
        result.errors.push_back(error.message);
        AssetDatabase::ReportUnreadable(error.message);
        return result;
    }
    // The document stays a local of this function during the call, which keeps the queued field
    // pointers valid. The path doubles as the file name in messages.
    return Load(*document, path, scene);
}

// A null parent makes the copy a root of the active scene. Returns null if the root node itself
// could not be built, in which case nothing is left to fill in.
SceneObject* SceneFile::Instantiate(const Json& objectNode, const std::string& fileName, Transform* parent,
                                    std::vector<std::string>* errors) {
    Runtime& runtime = Runtime::Current();
    std::vector<std::string> collected;
    SceneBuilder builder(runtime.ActiveScene(), collected);
    IdSpace& space = builder.NewSpace(fileName);
    runtime.BeginBatch();
    SceneObject* root = builder.Build(objectNode, space, parent, JsonPath("$"), 0);
    builder.ApplyPendingFields();
    LogAll(collected, 0);
    runtime.EndBatch();
    // Replaces what the caller's list held before instead of adding to it.
    if (errors) *errors = std::move(collected);
    return root;
}

Json SceneFile::Write(const SceneObject& root) {
    SceneWriter writer;
    writer.AssignIds(root);
    return writer.Write(root);
}

Json SceneFile::WriteScene(SceneId scene, const std::string& name) {
    Json document = Json::object();
    document["name"] = name;
    Json objects = Json::array();
    for (SceneObject* root : Runtime::Current().RootObjects(scene)) objects.push_back(Write(*root));
    document["objects"] = std::move(objects);
    return document;
}

namespace {
// Lets null pass through, so a failed build needs no check at the callers. Copying a copy adds the
// suffix again: "Enemy(Clone)" becomes "Enemy(Clone)(Clone)".
SceneObject* Named(SceneObject* object) {
    if (object) object->SetName(object->Name() + "(Clone)");
    return object;
}
}  // namespace

SceneObject* Instantiate(const Prefab& prefab, Transform* parent) {
    return Named(SceneFile::Instantiate(prefab.Root(), prefab.FileName(), parent));
}

SceneObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    SceneObject* object = Instantiate(prefab, parent);
    // Set after the build is complete, so it replaces the position and rotation stored in the
    // prefab's root.
    if (object) object->GetTransform().SetPositionAndRotation(position, rotation);
    return object;
}

SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
    // The temporary JSON lives until the end of this full expression, and so through both passes
    // that point into it. With no parent the copy goes to the active scene, even if the original
    // is in another one.
    return Named(SceneFile::Instantiate(SceneFile::Write(original), "(copy of " + original.Name() + ")", parent));
}

SceneObject* Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    SceneObject* object = Instantiate(original, parent);
    if (object) object->GetTransform().SetPositionAndRotation(position, rotation);
    return object;
}

}  // namespace Engine

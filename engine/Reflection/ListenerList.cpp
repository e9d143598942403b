/*
 * Calls listeners bound by object and method name, and converts lists of them to and from JSON. A
 * call resolves the stored reference, picks the object or component that has the method, settles
 * the arguments and hands over to the registry, logging a failure instead of returning it. Reading
 * keeps what it can: a bad entry is reported to the context and the others still load.
 */
#include "engine/Reflection/ListenerList.h"

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Reflection/TypeRegistry.h"

namespace Engine {

namespace Detail {
namespace {
// A listener bound to an object calls the first of its components that has the method.
Object* MethodHolder(Object& target, const std::string& method) {
    const TypeRegistry& registry = TypeRegistry::Instance();
    auto has = [&](const Object& candidate) {
        const ClassInfo* info = registry.FindFor(candidate);
        return info && info->FindMethod(method);
    };
    if (has(target)) return &target;
    if (auto* object = dynamic_cast<SceneObject*>(&target)) {
        for (const auto& component : object->Components()) {
            if (has(*component)) return component.get();
        }
    }
    // Nothing has the method, so the object itself is returned and the call is still attempted on
    // it, which lets the failure be logged.
    return &target;
}
}  // namespace

void InvokePersistent(const PersistentListener& listener, const std::vector<Json>& raisedArguments) {
    Object* bound = listener.target.Get();
    if (!bound) return;
    Object* target = MethodHolder(*bound, listener.method);
    std::vector<Json> arguments;
    // A bound argument replaces the raised values altogether and is not trimmed to the parameter
    // count.
    if (listener.hasArgument) {
        arguments.push_back(listener.argument);
    } else {
        arguments = raisedArguments;
        // A method that takes fewer values than the list raises gets the leading ones.
        if (const ClassInfo* info = TypeRegistry::Instance().FindFor(*target)) {
            if (const MethodInfo* method = info->FindMethod(listener.method)) {
                // Raising (5, "x") for a method with one parameter passes only 5. A list that is
                // too short is left short, for the method's defaults to fill.
                if (arguments.size() > method->parameters.size()) arguments.resize(method->parameters.size());
            }
        }
    }
    std::string error;
    if (!TypeRegistry::Instance().Invoke(*target, listener.method, arguments, nullptr, &error)) {
        LogTags::Reflection.Error("A listener could not call " + listener.method + " on " + target->Name() + ": " +
                                  error);
    }
}
}  // namespace Detail

Json PersistentListenersToJson(const std::vector<PersistentListener>& listeners, SerializeContext& context) {
    Json array = Json::array();
    for (const PersistentListener& listener : listeners) {
        Json entry = Json::object();
        const Object* target = listener.target.Get();
        // A destroyed target is written as null, which reading accepts as a listener without a
        // target.
        entry["target"] = target ? context.WriteReference(*target) : Json(nullptr);
        entry["method"] = listener.method;
        if (listener.hasArgument) entry["argument"] = listener.argument;
        array.push_back(std::move(entry));
    }
    return array;
}

bool PersistentListenersFromJson(std::vector<PersistentListener>& listeners, const Json& value,
                                 DeserializeContext& context, const JsonPath& path) {
    if (!value.is_array()) return context.Error(path, "expects a list of listeners"), false;
    // Cleared only after the shape check, so a value that is no list leaves the existing listeners
    // alone.
    listeners.clear();
    for (std::size_t i = 0; i < value.size(); ++i) {
        const Json& entry = value[i];
        const JsonPath at = path.Index(static_cast<long>(i));
        if (!entry.is_object() || !entry.contains("method") || !entry["method"].is_string()) {
            context.Error(at, "a listener needs a target and a method name");
            continue;
        }
        PersistentListener listener;
        listener.method = entry["method"].get<std::string>();
        if (entry.contains("target") && !entry["target"].is_null()) {
            std::string error;
            if (Object* target = context.ResolveReference(entry["target"], error)) {
                listener.target = Ref<Object>(target);
            } else {
                // The listener is still added, with an empty target, and raising skips it while
                // that stays empty.
                context.Error(at.Member("target"), error.empty() ? "unresolved reference" : error);
            }
        }
        if (entry.contains("argument")) {
            // Presence of the key decides, so a bound null stays distinct from no argument at all.
            listener.argument = entry["argument"];
            listener.hasArgument = true;
        }
        listeners.push_back(std::move(listener));
    }
    return true;
}

}  // namespace Engine

#include "FuzzHarnesses.h"
#include "FuzzScratch.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/Assets/Asset.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/Prefab.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Core/Runtime.h"
#include "engine/Math/Color.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/Registration.h"

// Types for the files to fill: every kind of field the readers know, a reference and a listener-free
// component, so that a generated file reaches the field readers and not only "unknown type".
namespace FuzzSamples {

enum class Mood : std::int32_t { Calm = 0, Busy = 1 };

struct Entry {
    std::string name;
    int count = 0;
    float weight = 0.0f;
    Mood mood = Mood::Calm;
};

class Settings : public Engine::Asset {
public:
    bool enabled = false;
    int level = 0;
    std::int64_t big = 0;
    float speed = 0.0f;
    double precise = 0.0;
    std::string label;
    Mood mood = Mood::Calm;
    Engine::Vector3 offset{0.0f};
    Engine::Quaternion turn = Engine::Quaternions::Identity;
    Engine::Color tint;
    std::vector<Entry> entries;
    std::vector<float> curve;
    Engine::Ref<Settings> next;
};

class Mover : public Engine::Component {
public:
    float speed = 0.0f;
    std::vector<int> lanes;
    Engine::Ref<Engine::SceneObject> target;
    Engine::Ref<Settings> settings;
};

}  // namespace FuzzSamples

ENGINE_REGISTER_ENUM(FuzzSamples::Mood, {"Calm", 0}, {"Busy", 1})
ENGINE_REGISTER(FuzzSamples::Entry) {
    using E = FuzzSamples::Entry;
    type.Field("name", &E::name);
    type.Field("count", &E::count);
    type.Field("weight", &E::weight);
    type.Field("mood", &E::mood);
}
ENGINE_REGISTER(FuzzSamples::Settings) {
    using S = FuzzSamples::Settings;
    type.Field("enabled", &S::enabled);
    type.Field("level", &S::level);
    type.Field("big", &S::big);
    type.Field("speed", &S::speed);
    type.Field("precise", &S::precise);
    type.Field("label", &S::label);
    type.Field("mood", &S::mood);
    type.Field("offset", &S::offset);
    type.Field("turn", &S::turn);
    type.Field("tint", &S::tint);
    type.Field("entries", &S::entries);
    type.Field("curve", &S::curve);
    type.Field("next", &S::next);
}
ENGINE_REGISTER(FuzzSamples::Mover) {
    using M = FuzzSamples::Mover;
    type.Field("speed", &M::speed);
    type.Field("lanes", &M::lanes);
    type.Field("target", &M::target);
    type.Field("settings", &M::settings);
}

namespace Fuzz {

namespace {

// One runtime for the whole fuzzing process; each input gets a scene of its own, unloaded afterwards.
Engine::Runtime& SharedRuntime() {
    static Engine::Runtime* runtime = [] {
        auto* made = new Engine::Runtime();  // kept to the end of the process: destroying it is not under test
        for (const char* folder : {"data", "prefabs", "scenes", "resources"}) {
            std::filesystem::create_directories(ScratchFolder() / "assets" / folder);
        }
        return made;
    }();
    return *runtime;
}

}  // namespace

bool AssetFile(const std::uint8_t* data, std::size_t size) {
    QuietLog();
    if (size == 0) return true;
    Engine::Runtime& runtime = SharedRuntime();
    const std::filesystem::path root = ScratchFolder() / "assets";
    Engine::AssetDatabase::SetRoot(root.string());
    Engine::AssetDatabase::UnloadAll();
    const std::string_view contents(reinterpret_cast<const char*>(data) + 1, size - 1);

    const Engine::SceneId scene = runtime.CreateScene("Fuzz");
    runtime.SetActiveScene(scene);
    switch (data[0]) {
        case 's': {
            WriteFile(root / "scenes" / "Fuzz.scene.json", contents);
            Engine::SceneFile::LoadFile((root / "scenes" / "Fuzz.scene.json").string(), scene);
            break;
        }
        case 'p': {
            // Named like the scenes' prefabs, so that a generated scene node {"prefab": "Fuzz"} nests it.
            WriteFile(root / "prefabs" / "Fuzz.prefab.json", contents);
            if (const Engine::Prefab* prefab = Engine::AssetDatabase::LoadPrefab("Fuzz")) Engine::Instantiate(*prefab);
            break;
        }
        default: {
            WriteFile(root / "data" / "Fuzz.asset.json", contents);
            if (Engine::Object* asset = Engine::AssetDatabase::Find("Fuzz"))
                (void)Engine::AssetDatabase::CopyObject(*asset);
            break;
        }
    }
    runtime.Step();  // the creation steps and the first frame of whatever was built
    runtime.UnloadScene(scene);
    Engine::AssetDatabase::UnloadAll();
    return true;
}

}  // namespace Fuzz

#pragma once
// The shipped assets with their layers and tags: prefabs to instantiate, and level scenes loaded on their own
// as a level opened alone initialises itself (no game manager, no screens), each into a fresh runtime.
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Quarro/Player.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Core/Layers.h"
#include "engine/Core/SceneObject.h"
#include "engine/Navigation/NavMesh.h"
#include "engine/Physics/PhysicsSettings.h"
#include "support/RuntimeFixture.h"
#include "support/ShippedAssets.h"

namespace Testing {

class ShippedSceneFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        ASSERT_TRUE(UseShippedAssets());
    }
    // The scene's runner, two frames after the load; none when the scene has no player.
    Quarro::Player* Load(const char* scene) {
        runtime.reset();
        runtime = std::make_unique<Engine::Runtime>();
        EXPECT_TRUE(UseShippedAssets());
        const Engine::SceneId id = runtime->CreateScene(scene);
        runtime->SetActiveScene(id);
        const auto loaded =
            Engine::SceneFile::LoadFile(std::string(QUARRO_TEST_ASSETS) + "/scenes/" + scene + ".scene.json", id);
        EXPECT_TRUE(loaded.errors.empty()) << loaded.errors.front();
        Steps(2);
        Engine::SceneObject* root = Engine::SceneObject::Find("Player");
        return root ? root->GetComponent<Quarro::Player>() : nullptr;
    }
};

}  // namespace Testing

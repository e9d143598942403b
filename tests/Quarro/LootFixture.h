#pragma once
// Builds characters and loot as their prefabs are wired: a flat ground on the "Ground" layer, items with
// a graphic, a level label and better/lower markers, and inventories wired through the registry.
#include <gtest/gtest.h>

#include <string>

#include "Quarro/Inventory.h"
#include "Quarro/ItemDroper.h"
#include "Quarro/LootItem.h"
#include "engine/Core/SceneObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/TypeRegistry.h"
#include "engine/UI/Label.h"
#include "support/RuntimeFixture.h"

namespace Testing {

class LootFixture : public RuntimeFixture {
protected:
    static constexpr int GroundLayer = 11;
    static constexpr int CollectibleLayer = 10;

    struct ItemParts {
        Quarro::LootItem* item = nullptr;
        Engine::SceneObject* graphic = nullptr;
        Engine::SceneObject* lvlUI = nullptr;
        Engine::Label* label = nullptr;
        Engine::SceneObject* better = nullptr;
        Engine::SceneObject* lower = nullptr;
    };

    // A slab whose top is at y = 0, from x0 to x1 and z0 to z1.
    Engine::SceneObject& Ground(float x0, float x1, float z0, float z1) {
        auto& ground = Engine::SceneObject::Create("Ground");
        ground.SetLayer(GroundLayer);
        ground.GetTransform().SetPosition({(x0 + x1) / 2.0f, -0.5f, (z0 + z1) / 2.0f});
        ground.AddComponent<Engine::BoxCollider>().SetSize({x1 - x0, 1.0f, z1 - z0});
        return ground;
    }

    ItemParts Item(const std::string& name, Quarro::Inventory::ELootType type, int lvl,
                   const Engine::Vector3& position = {100.0f, 0.5f, 0.0f}) {
        ItemParts parts;
        auto& object = Engine::SceneObject::Create(name);
        object.SetLayer(CollectibleLayer);
        object.GetTransform().SetPosition(position);
        auto& collider = object.AddComponent<Engine::BoxCollider>();
        collider.SetSize(Engine::Vector3(1.0f));
        collider.SetTrigger(true);
        parts.item = &object.AddComponent<Quarro::LootItem>();
        parts.graphic = &Engine::SceneObject::Create("Graphic", &object.GetTransform());
        parts.lvlUI = &Engine::SceneObject::Create("LvlUI", &object.GetTransform());
        parts.label = &Engine::SceneObject::Create("Label", &parts.lvlUI->GetTransform()).AddComponent<Engine::Label>();
        parts.better = &Engine::SceneObject::Create("Better", &object.GetTransform());
        parts.lower = &Engine::SceneObject::Create("Lower", &object.GetTransform());
        parts.item->SetType(type);
        parts.item->SetViews(parts.graphic, parts.lvlUI, parts.label);
        parts.item->SetMarkers({parts.better}, {parts.lower});
        parts.item->SetLvl(lvl);
        return parts;
    }

    // An inventory with its dropper probing the ground layer; a trigger box so that loot can enter it.
    Quarro::Inventory& InventoryOn(Engine::SceneObject& object, bool main, bool sum, int hardLvl = 0) {
        auto& collider = object.AddComponent<Engine::BoxCollider>();
        collider.SetSize(Engine::Vector3(1.0f));
        collider.SetTrigger(true);
        object.AddComponent<Quarro::ItemDroper>().SetProbe(10.0f, 5.0f, Engine::LayerMask::Everything(), GroundLayer);
        auto& inventory = object.AddComponent<Quarro::Inventory>();
        inventory.Configure(main, sum, hardLvl);
        return inventory;
    }

    static void Wire(Engine::Object& target, const char* field, Engine::Object& value) {
        std::string error;
        ASSERT_TRUE(Engine::TypeRegistry::Instance().SetField(target, field, Engine::LiveReference(value), &error))
            << error;
    }
};

}  // namespace Testing

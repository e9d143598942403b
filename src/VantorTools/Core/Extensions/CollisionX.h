#pragma once
#include "engine/Core/Log.h"
#include "engine/Physics/Collision.h"

namespace VantorTools::Core::Extensions {

class CollisionX {
public:
    // The normalised mean of the contact normals; zero (and one error) without contacts.
    static Engine::Vector3 GetAverageNormal(const Engine::Collision& collision) {
        if (collision.contacts.empty()) return NoContacts();
        Engine::Vector3 sum{0.0f};
        for (const Engine::ContactPoint& contact : collision.contacts) sum += contact.normal;
        return Engine::Normalized(sum);
    }

    // The mean of the contact points; zero (and one error) without contacts.
    static Engine::Vector3 GetAverageCenter(const Engine::Collision& collision) {
        if (collision.contacts.empty()) return NoContacts();
        Engine::Vector3 sum{0.0f};
        for (const Engine::ContactPoint& contact : collision.contacts) sum += contact.point;
        return sum / static_cast<float>(collision.contacts.size());
    }

private:
    static Engine::Vector3 NoContacts() {
        Engine::Log::Error("[Extensions] A collision without contacts has no average");
        return Engine::Vector3{0.0f};
    }
};

}  // namespace VantorTools::Core::Extensions

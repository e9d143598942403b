#pragma once
// Element: one item of a data store (a catalogue entry), found by its identifier or its name. Code that
// needs the element ready waits with AfterInitialization.
#include <functional>
#include <string>
#include <vector>

#include "engine/Assets/Asset.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::Core::DesignPatterns {

class Element : public Engine::Asset {
public:
    Element();

    const std::string& Guid() const { return guid; }
    const std::string& Name() const { return _name; }
    bool IsInitialized() const { return initialized; }

    // Marks the element ready and calls the waiting callbacks once.
    virtual void Initialize();
    // At once when ready, otherwise during Initialize.
    void AfterInitialization(std::function<void()> _OnInitialize);

    // A new identifier in the 8-4-4-4-12 hexadecimal form; not drawn from the game's seeded random numbers,
    // so making one never changes a replay.
    static std::string NewGuid();

protected:
    ENGINE_REFLECTABLE();

    std::string guid;
    std::string _name = "Unnamed";
    bool initialized = false;
    std::vector<std::function<void()>> OnInitialize;
};

}  // namespace VantorTools::Core::DesignPatterns

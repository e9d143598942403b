#pragma once
// A prefab: a scene-object tree kept as its file's JSON, instantiated by scenes and by code.
#include <string>

#include "engine/Assets/Asset.h"
#include "engine/Reflection/Json.h"

namespace Engine {

class Prefab final : public Asset {
public:
    Prefab(std::string fileName, Json root) : m_fileName(std::move(fileName)), m_root(std::move(root)) {}
    const std::string& FileName() const { return m_fileName; }
    const Json& Root() const { return m_root; }

private:
    std::string m_fileName;
    Json m_root;
};

}  // namespace Engine

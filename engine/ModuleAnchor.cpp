// Gives a module library an object file while its folder has no sources yet.
namespace Engine::Detail { void ModuleAnchor() {} }

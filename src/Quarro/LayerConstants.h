#pragma once
// Physics layer names shared by the game's code.
namespace Quarro {

struct LayerConstants {
    static constexpr const char* Player = "Player";
    static constexpr const char* Collectible = "Collectible";
    // The course geometry the navigation mesh is built from.
    static constexpr const char* Ground = "Ground";
};

}  // namespace Quarro

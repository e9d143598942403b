#pragma once

namespace Engine {

// How a rotation tween given in Euler angles reaches its end. The numbers are the identifiers stored in data files.
enum class RotateMode {
    Fast = 0,           // the shortest way to the end rotation
    FastBeyond360 = 1,  // Euler angles interpolated as given, so 0 to 720 turns twice
    WorldAxisAdd = 2,   // the angles are added to the start rotation about the world axes
    LocalAxisAdd = 3,   // the angles are added to the start rotation about its own axes
};

}  // namespace Engine

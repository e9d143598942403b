#pragma once

namespace Engine {

// How a tween with several loops starts each new loop. The numbers are the identifiers stored in data files.
enum class LoopType {
    Restart = 0,      // from the start value again
    Yoyo = 1,         // back and forth: odd loops play backwards along the same curve
    Incremental = 2,  // each loop continues from where the previous one ended (sequences restart instead)
};

}  // namespace Engine

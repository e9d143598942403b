#pragma once

namespace Engine {

// How a navigation mesh is voxelised and which agent it is made for. Lengths in world units.
//
// Edges: the walkable area is pulled in from every wall and drop-off by agentRadius, rounded up to whole
// cells (0.5 at cell size 0.2 erodes 0.6), so an agent's centre snapped to the mesh keeps its body on the
// ground. An agent that must be able to reach the very edge (one whose movement is bounded by something
// other than the mesh) builds with agentRadius = 0: the mesh then covers the tops up to their edges, to
// within a cell.
struct NavMeshBuildSettings {
    // Horizontal voxel size: the resolution of the mesh's outline and the main cost of a build
    // (a 300 x 10 area is 1500 x 50 cells at 0.2).
    float cellSize = 0.2f;
    // Vertical voxel size. Sampled heights are taken from the source geometry, so this only bounds
    // how finely steps and clearances are told apart.
    float cellHeight = 0.1f;
    float agentRadius = 0.5f;  // 0 is allowed: no erosion
    float agentHeight = 2.0f;  // floors with less clearance above them are not walkable
    float maxClimb = 0.4f;     // steps up to this height join the surfaces on either side
    float maxSlope = 45.0f;    // degrees, in [0, 90)
    // Islands of walkable area smaller than this (in square units) are dropped: tops of posts and rails.
    float minRegionArea = 1.0f;
};

}  // namespace Engine

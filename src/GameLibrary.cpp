// Anchors the game library while it has no other sources.
namespace Quarro { void GameLibraryAnchor() {} }

/*
 * Registers the chunk marker with the engine's reflection; it exposes no fields.
 */
#include "Quarro/Chunk.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(Quarro::Chunk) {}

/*
 * Picks the loop that covers a sequence index, then a step of that loop, then a level from the
 * step's shuffled list. The seed and the index alone decide the shuffle, so the same data gives
 * the same levels in every session. Results are cached per index, and the const GetLevel updates
 * that cache.
 */
#include "VantorTools/LevelManager/Levels/LevelSequences/LevelSequenceByLoopAndStep.h"

#include <random>

#include "engine/Core/Log.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::LevelManager {

namespace {
// Floor division and modulo: negative indices (a loop may start below 0) still land inside the list.
int FloorDiv(int a, int b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }
// For a positive b the result lies in 0 to b - 1: FloorMod(-1, 3) is -1 - 3 * -1 = 2, where %
// would give -1.
int FloorMod(int a, int b) { return a - b * FloorDiv(a, b); }
}  // namespace

unsigned LevelSequenceByLoopAndStep::ShuffleDraw(int seed) {
    // The standard fixes the output of mt19937, so a seed draws the same number on every platform.
    std::mt19937 generator(static_cast<std::uint32_t>(seed));
    return static_cast<unsigned>(generator() >> 1);  // a non-negative 31-bit draw
}

LevelData* LevelSequenceByLoopAndStep::Step::GetLevel(int _index, int _seed) const {
    const int count = LevelCount();
    if (count == 0) {
        Engine::Log::Error("[LevelManager] A level sequence step has no level");
        return nullptr;
    }
    // The pass number shifts the seed: with 3 levels, indices 3, 4 and 5 are all pass 1 and read
    // positions 0, 1 and 2 of one shuffle. _index is the whole sequence index, not a count of this
    // step's turns.
    const std::vector<Engine::Ref<LevelData>> shuffled = ShuffleOrdered(m_levels, _seed + FloorDiv(_index, count));
    return shuffled[static_cast<std::size_t>(FloorMod(_index, count))].Get();
}

LevelData* LevelSequenceByLoopAndStep::Step::GetLevel(int index) const {
    if (index < 0 || index >= LevelCount()) return nullptr;
    return m_levels[static_cast<std::size_t>(index)].Get();
}

LevelData* LevelSequenceByLoopAndStep::Loop::GetLevel(int _index, int _seed) const {
    // Steps take turns from m_levelMin on: with minimum 10 and 3 steps, index 14 gives step 4 % 3
    // = 1. An empty loop divides by 1 instead of 0, and GetStep then returns null.
    const Step* step = GetStep(FloorMod(_index - m_levelMin, NumberOfStep() == 0 ? 1 : NumberOfStep()));
    if (!step) {
        Engine::Log::Error("[LevelManager] A level sequence loop has no step");
        return nullptr;
    }
    return step->GetLevel(_index, _seed);
}

const LevelSequenceByLoopAndStep::Step* LevelSequenceByLoopAndStep::Loop::GetStep(int index) const {
    if (index < 0 || index >= NumberOfStep()) return nullptr;
    return &m_steps[static_cast<std::size_t>(index)];
}

LevelData* LevelSequenceByLoopAndStep::GetLevel(int _index) const {
    // Nothing in this class clears the map, so an index already answered keeps its level even if
    // the loops or the seed change later.
    if (auto cached = m_cachedLevels.find(_index); cached != m_cachedLevels.end()) return cached->second.Get();
    // Searched from the back, so the last listed loop that starts at or below the index wins. This
    // expects loops listed by rising minimum: with minimums 0 and 20, index 25 takes the second
    // loop and index 7 the first.
    for (auto loop = m_loops.rbegin(); loop != m_loops.rend(); ++loop) {
        if (loop->LevelMin() <= _index) {
            LevelData* level = loop->GetLevel(_index, m_seed);
            m_cachedLevels[_index] = level;
            m_cachedLevel = level;
            return level;
        }
    }
    if (m_loops.empty()) return m_defaultlevel.Get();

    // Below the first loop: move up by whole passes of its steps, so the step pattern lines up.
    const Loop& first = m_loops.front();
    const int stride = first.NumberOfStep();
    if (stride <= 0) {
        Engine::Log::Error("[LevelManager] A level sequence loop has no step");
        return nullptr;
    }
    // The division rounds up to the fewest passes that reach the loop: with minimum 10, 3 steps
    // and index 2, it is 2 + 3 * (10 / 3) = 11, which lands on step 1.
    const int raised = _index + stride * ((first.LevelMin() - _index + stride - 1) / stride);
    LevelData* level = first.GetLevel(raised, m_seed);
    m_cachedLevels.try_emplace(raised, level);
    m_cachedLevel = level;
    return level;
}

std::vector<SceneLevelData*> LevelSequenceByLoopAndStep::GetSceneLevelsData() const {
    std::vector<SceneLevelData*> levels;
    for (const Loop& loop : m_loops) {
        // Levels come in listed order, not in shuffled playing order.
        for (const Step& step : loop.m_steps) AppendSceneLevels(step.m_levels, levels);
    }
    return levels;
}

}  // namespace VantorTools::LevelManager

ENGINE_REGISTER(VantorTools::LevelManager::LevelSequenceByLoopAndStep::Step) {
    type.Field("m_levels", &VantorTools::LevelManager::LevelSequenceByLoopAndStep::Step::m_levels);
}

ENGINE_REGISTER(VantorTools::LevelManager::LevelSequenceByLoopAndStep::Loop) {
    using L = VantorTools::LevelManager::LevelSequenceByLoopAndStep::Loop;
    type.Field("m_levelMin", &L::m_levelMin);
    type.Field("m_steps", &L::m_steps);
}

ENGINE_REGISTER(VantorTools::LevelManager::LevelSequenceByLoopAndStep) {
    using C = VantorTools::LevelManager::LevelSequenceByLoopAndStep;
    type.Base<VantorTools::LevelManager::LevelSequence>();
    type.Field("m_defaultlevel", &C::m_defaultlevel);
    type.Field("m_seed", &C::m_seed);
    type.Field("m_loops", &C::m_loops);
}

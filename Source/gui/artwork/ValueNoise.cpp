/*
 * Builds the tables and node grid for separable value noise: one axis table per direction, then
 * one row pair per grid row in use, so each pixel needs only one multiply-add.
 */
#include "gui/artwork/ValueNoise.h"

#include <juce_core/juce_core.h>

#include <algorithm>

namespace artwork
{
std::vector<NoiseAxisStep> noiseAxisSteps (int count, float cellPixels, int lastNode)
{
    // A negative count gives an empty table rather than a bad size.
    std::vector<NoiseAxisStep> steps ((size_t) std::max (0, count));

    for (int i = 0; i < count; ++i)
    {
        // With cellPixels 4 and i 6: cells 1.5, node 1, f 0.5, weight 0.5; at f 0.25 the weight is
        // 2.5 × 0.0625 = 0.15625.
        const float cells = (float) i / cellPixels;
        const int node = (int) cells;
        const float f = cells - (float) node;
        // Clamping both nodes to lastNode keeps the last cells within the grid; there both
        // neighbours are the same node, so the weight has no effect.
        steps[(size_t) i] = { std::min (node, lastNode), std::min (node + 1, lastNode), (3.0f - 2.0f * f) * (f * f) };
    }

    return steps;
}

ValueNoiseGrid::ValueNoiseGrid (int numColumns, int numRows, int seed)
    : columns (numColumns), rows (numRows), values ((size_t) (numColumns * numRows))
{
    juce::Random random (seed);

    for (auto& v : values)
        v = 2.0f * random.nextFloat() - 1.0f;
}

void NoiseRowPair::compute (const ValueNoiseGrid& grid, const NoiseAxisStep& rowStep,
                            const std::vector<NoiseAxisStep>& columnSteps)
{
    upperRow = rowStep.near;
    top.resize (columnSteps.size());
    span.resize (columnSteps.size());

    // Rows are laid out columns apart, so these point at the starts of the two grid rows the step
    // names.
    const float* upper = grid.values.data() + rowStep.near * grid.columns;
    const float* lower = grid.values.data() + rowStep.far * grid.columns;

    for (size_t x = 0; x < columnSteps.size(); ++x)
    {
        const auto& c = columnSteps[x];
        const float t = upper[c.near] + (upper[c.far] - upper[c.near]) * c.weight;
        const float b = lower[c.near] + (lower[c.far] - lower[c.near]) * c.weight;
        top[x] = t;
        span[x] = b - t;
    }
}
} // namespace artwork

#pragma once

#include <cstddef>
#include <vector>

namespace artwork
{
// Where one image coordinate falls in a value-noise grid along one axis: the two neighbouring
// nodes (the far one clamped to the last node) and the smoothstep weight between them.
struct NoiseAxisStep
{
    int near = 0;
    int far = 0;
    float weight = 0.0f;
};

// The steps for coordinates 0 .. count-1 with cells of cellPixels image pixels. Sampling is
// separable, so a whole image needs one table per axis rather than work per pixel.
std::vector<NoiseAxisStep> noiseAxisSteps (int count, float cellPixels, int lastNode);

// A grid of node values in -1..1, filled row by row from juce::Random (seed).
struct ValueNoiseGrid
{
    ValueNoiseGrid (int columns, int rows, int seed);

    float at (int row, int column) const { return values[(std::size_t) (row * columns + column)]; }

    int columns;
    int rows;
    std::vector<float> values;
};

// One grid row pair along the x axis: per column the value on the upper row and the
// difference down to the lower row, so that sampling at a row's weight sy is
// top + span * sy, exactly as the two-row interpolation written out in full.
struct NoiseRowPair
{
    void compute (const ValueNoiseGrid& grid, const NoiseAxisStep& rowStep, const std::vector<NoiseAxisStep>& columnSteps);

    int upperRow = -1; // the grid row this pair was computed for; -1 before the first
    std::vector<float> top, span;
};
} // namespace artwork

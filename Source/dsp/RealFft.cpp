#include "dsp/RealFft.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace vxb
{
namespace
{
constexpr double kPi = 3.14159265358979323846;

// One group's butterflies: a += w b, b = a - w b (the old a), over n pairs. The halves never
// overlap, which the compiler must be told to run it four or eight at a time.
void butterflies (float* __restrict ar, float* __restrict ai, float* __restrict br, float* __restrict bi,
                  const float* __restrict wr, const float* __restrict wi, int n) noexcept
{
    for (int k = 0; k < n; ++k)
    {
        const float tr = wr[k] * br[k] - wi[k] * bi[k];
        const float ti = wr[k] * bi[k] + wi[k] * br[k];
        br[k] = ar[k] - tr;
        bi[k] = ai[k] - ti;
        ar[k] += tr;
        ai[k] += ti;
    }
}
// X[k] from Z for k = 1 .. half - 1 (see forward).
void splitHalves (const float* __restrict zr, const float* __restrict zi, const float* __restrict wr, const float* __restrict wi,
                  float* __restrict re, float* __restrict im, int half) noexcept
{
    for (int k = 1; k < half; ++k)
    {
        const float cr = zr[half - k], ci = -zi[half - k];
        const float er = 0.5f * (zr[k] + cr), ei = 0.5f * (zi[k] + ci);
        const float orr = 0.5f * (zi[k] - ci), oi = -0.5f * (zr[k] - cr);
        re[k] = er + wr[k] * orr - wi[k] * oi;
        im[k] = ei + wr[k] * oi + wi[k] * orr;
    }
}

// Z from X for k = 1 .. half - 1, conjugated (see inverse).
void joinHalves (const float* __restrict re, const float* __restrict im, const float* __restrict wr, const float* __restrict wi,
                 float* __restrict zr, float* __restrict zi, int half) noexcept
{
    for (int k = 1; k < half; ++k)
    {
        const float cr = re[half - k], ci = -im[half - k];
        const float er = 0.5f * (re[k] + cr), ei = 0.5f * (im[k] + ci);
        const float dr = 0.5f * (re[k] - cr), di = 0.5f * (im[k] - ci);
        const float orr = dr * wr[k] + di * wi[k], oi = di * wr[k] - dr * wi[k]; // times exp(+2 pi i k / n)
        zr[k] = er - oi;
        zi[k] = -(ei + orr);
    }
}
} // namespace

RealFft::RealFft (int size) : n (size), half (size / 2)
{
    assert (size >= 4 && (size & (size - 1)) == 0);

    int bits = 0;
    while ((1 << bits) < half)
        ++bits;
    for (int i = 0; i < half; ++i)
    {
        int r = 0;
        for (int b = 0; b < bits; ++b)
            r |= ((i >> b) & 1) << (bits - 1 - b);
        if (i < r)
            swaps.emplace_back (i, r);
    }

    twiddleRe.resize ((size_t) std::max (1, half - 1));
    twiddleIm.resize (twiddleRe.size());
    for (int length = 1; length < half; length *= 2)
        for (int k = 0; k < length; ++k)
        {
            const double phase = -kPi * k / length;
            twiddleRe[(size_t) (length - 1 + k)] = (float) std::cos (phase);
            twiddleIm[(size_t) (length - 1 + k)] = (float) std::sin (phase);
        }

    partRe.resize ((size_t) half + 1);
    partIm.resize ((size_t) half + 1);
    for (int k = 0; k <= half; ++k)
    {
        const double phase = -2.0 * kPi * k / n;
        partRe[(size_t) k] = (float) std::cos (phase);
        partIm[(size_t) k] = (float) std::sin (phase);
    }

    workRe.resize ((size_t) half);
    workIm.resize ((size_t) half);
}

void RealFft::transformInPlace() noexcept
{
    float* re = workRe.data();
    float* im = workIm.data();

    // The first two stages need no multiplication: twiddles 1, then 1 and -i.
    for (int i = 0; i < half; i += 2)
    {
        const float tr = re[i + 1], ti = im[i + 1];
        re[i + 1] = re[i] - tr;
        im[i + 1] = im[i] - ti;
        re[i] += tr;
        im[i] += ti;
    }
    if (half >= 4)
        for (int i = 0; i < half; i += 4)
        {
            const float r2 = re[i + 2], i2 = im[i + 2];
            re[i + 2] = re[i] - r2;
            im[i + 2] = im[i] - i2;
            re[i] += r2;
            im[i] += i2;
            const float r3 = im[i + 3], i3 = -re[i + 3]; // -i times the odd one
            re[i + 3] = re[i + 1] - r3;
            im[i + 3] = im[i + 1] - i3;
            re[i + 1] += r3;
            im[i + 1] += i3;
        }

    for (int length = 4; length < half; length *= 2)
    {
        const float* wr = twiddleRe.data() + length - 1;
        const float* wi = twiddleIm.data() + length - 1;
        for (int start = 0; start < half; start += 2 * length)
            butterflies (re + start, im + start, re + start + length, im + start + length, wr, wi, length);
    }
}

void RealFft::reorder() noexcept
{
    // The bit-reversal permutation swaps pairs: it is its own inverse.
    for (const auto& [a, b] : swaps)
    {
        std::swap (workRe[(size_t) a], workRe[(size_t) b]);
        std::swap (workIm[(size_t) a], workIm[(size_t) b]);
    }
}

void RealFft::forward (const float* time, float* re, float* im) noexcept
{
    for (int m = 0; m < half; ++m)
    {
        workRe[(size_t) m] = time[2 * m];
        workIm[(size_t) m] = time[2 * m + 1];
    }
    reorder();
    transformInPlace();

    // Z = E + iO, with E and O the transforms of the even and the odd samples:
    // E[k] = (Z[k] + conj Z[half - k]) / 2, O[k] = (Z[k] - conj Z[half - k]) / 2i,
    // X[k] = E[k] + exp(-2 pi i k / n) O[k]; at DC and Nyquist E and O are real.
    const float* zr = workRe.data();
    const float* zi = workIm.data();
    re[0] = zr[0] + zi[0];
    im[0] = 0.0f;
    re[half] = zr[0] - zi[0];
    im[half] = 0.0f;
    splitHalves (zr, zi, partRe.data(), partIm.data(), re, im, half);
}

void RealFft::inverse (const float* re, const float* im, float* time) noexcept
{
    // E[k] = (X[k] + conj X[half - k]) / 2, O[k] = (X[k] - conj X[half - k]) exp(2 pi i k / n) / 2,
    // Z[k] = E[k] + i O[k]; transformed conjugated, so that the forward transform inverts it.
    float* zr = workRe.data();
    float* zi = workIm.data();
    {
        const float er = 0.5f * (re[0] + re[half]), orr = 0.5f * (re[0] - re[half]);
        zr[0] = er;
        zi[0] = -orr;
    }
    joinHalves (re, im, partRe.data(), partIm.data(), zr, zi, half);
    reorder();
    transformInPlace();

    const float scale = 1.0f / (float) half;
    for (int m = 0; m < half; ++m)
    {
        time[2 * m] = workRe[(size_t) m] * scale;
        time[2 * m + 1] = -workIm[(size_t) m] * scale;
    }
}
} // namespace vxb

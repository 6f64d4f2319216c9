#pragma once

// A second-order section's coefficients, already divided by a0 (identity by default).
struct BiquadCoefficients
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

// Second-order section, transposed direct form II: its coefficients and its state. Coefficients
// and state are double, samples float.
struct Biquad : BiquadCoefficients
{
    double z1 = 0.0, z2 = 0.0;

    float process (float in) noexcept
    {
        const double x = in;
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return static_cast<float> (y);
    }

    void reset() noexcept { z1 = z2 = 0.0; }

    // Takes another section's coefficients (all of them, as one record) and keeps this one's state.
    void copyCoefficientsFrom (const Biquad& other) noexcept
    {
        static_cast<BiquadCoefficients&> (*this) = other;
    }
};

// One-pole DC blocker: out = in - lastIn + coeff * lastOut.
struct DcBlocker
{
    float coeff = 0.9995f;
    float lastIn = 0.0f;
    float lastOut = 0.0f;

    float process (float in) noexcept
    {
        const float out = in - lastIn + coeff * lastOut;
        lastIn = in;
        lastOut = out;
        return out;
    }

    void reset() noexcept { lastIn = lastOut = 0.0f; }
};

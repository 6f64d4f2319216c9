#pragma once

// Second-order section, transposed direct form II. Coefficients are already divided by a0;
// coefficients and state are double, samples float.
struct Biquad
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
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

    // Takes another section's coefficients and keeps this one's state.
    void copyCoefficientsFrom (const Biquad& other) noexcept
    {
        b0 = other.b0;
        b1 = other.b1;
        b2 = other.b2;
        a1 = other.a1;
        a2 = other.a2;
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

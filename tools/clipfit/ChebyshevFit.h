#pragma once

#include <cmath>
#include <functional>
#include <vector>

// A polynomial fitted to a function on an interval: interpolation at the Chebyshev nodes of the
// first kind (close to the best uniform fit of its degree), turned into powers of x.
// Long double throughout, so rounding to float is the only step that loses anything.
namespace clipfit
{
// Coefficients from the highest power down.
inline std::vector<long double> chebyshevFit (const std::function<long double (long double)>& f, long double from,
                                              long double to, int count)
{
    const long double pi = 3.141592653589793238462643383279502884L;
    const int n = count;

    // Values at the nodes, and the Chebyshev series through them.
    std::vector<long double> values ((size_t) n), series ((size_t) n, 0.0L);
    for (int k = 0; k < n; ++k)
    {
        const long double t = std::cos (pi * ((long double) k + 0.5L) / (long double) n);
        values[(size_t) k] = f ((from + to) / 2.0L + (to - from) / 2.0L * t);
    }
    for (int j = 0; j < n; ++j)
    {
        long double sum = 0.0L;
        for (int k = 0; k < n; ++k)
            sum += values[(size_t) k] * std::cos (pi * (long double) j * ((long double) k + 0.5L) / (long double) n);
        series[(size_t) j] = 2.0L * sum / (long double) n;
    }
    series[0] /= 2.0L;

    // The series in powers of t (T_{j+1} = 2 t T_j - T_{j-1}).
    std::vector<std::vector<long double>> chebyshev { { 1.0L }, { 0.0L, 1.0L } };
    for (int j = 2; j < n; ++j)
    {
        std::vector<long double> next ((size_t) j + 1, 0.0L);
        for (size_t i = 0; i < chebyshev[(size_t) j - 1].size(); ++i)
            next[i + 1] += 2.0L * chebyshev[(size_t) j - 1][i];
        for (size_t i = 0; i < chebyshev[(size_t) j - 2].size(); ++i)
            next[i] -= chebyshev[(size_t) j - 2][i];
        chebyshev.push_back (next);
    }
    std::vector<long double> inT ((size_t) n, 0.0L);
    for (int j = 0; j < n; ++j)
        for (size_t i = 0; i < chebyshev[(size_t) j].size(); ++i)
            inT[i] += series[(size_t) j] * chebyshev[(size_t) j][i];

    // t = a x + b maps the interval onto [-1, 1]; expand each (a x + b)^i.
    const long double a = 2.0L / (to - from), b = -(from + to) / (to - from);
    std::vector<long double> inX ((size_t) n, 0.0L);
    for (int i = 0; i < n; ++i)
    {
        long double binomial = 1.0L;
        for (int k = 0; k <= i; ++k)
        {
            inX[(size_t) k] += inT[(size_t) i] * binomial * std::pow (a, (long double) k) * std::pow (b, (long double) (i - k));
            binomial = binomial * (long double) (i - k) / (long double) (k + 1);
        }
    }
    return { inX.rbegin(), inX.rend() };
}

// The plain forms the clippers' fits stand for; p is the amp clipper's exponent as a float.
inline long double ampFractionalPower (long double m, float p) { return std::pow (m, (long double) p - 19.0L); }

inline long double kneeOf (long double y, long double inverse)
{
    // ((1 + y)^-inverse - 1) / y, with its limit -inverse at 0.
    return y < 1.0e-12L ? -inverse : (std::pow (1.0L + y, -inverse) - 1.0L) / y;
}
} // namespace clipfit

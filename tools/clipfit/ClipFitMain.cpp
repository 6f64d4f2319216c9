// gravelo-clipfit: prints the polynomial fits the vector clippers use (Source/dsp/ClipperFits.h),
// computed afresh from the clippers' plain forms and shapes (Source/dsp/ClipperShapes.h).
#include "clipfit/ChebyshevFit.h"
#include "dsp/ClipperShapes.h"

#include <cstdio>
#include <string>

namespace
{
// Each coefficient is rounded to float before printing, so the printed literal is the float the
// clipper will hold. %.9e gives ten significant digits, enough to read back that exact float, and
// the f suffix keeps it a float literal.
void print (const char* name, const std::vector<long double>& coefficients)
{
    std::printf ("inline constexpr float %s[] = {", name);
    for (size_t i = 0; i < coefficients.size(); ++i)
        std::printf ("%s %.9ef", i == 0 ? "" : ",", (double) (float) coefficients[i]);
    std::printf (" };\n");
}
} // namespace

int main (int argc, char** argv)
{
    // Any argument prints the usage to stderr. --help exits 0, and anything else exits 2.
    if (argc > 1)
    {
        std::fprintf (stderr, "usage: gravelo-clipfit (no arguments; prints the fits as C++)\n");
        return std::string (argv[1]) == "--help" ? 0 : 2;
    }

    // The reciprocal is taken in float before widening, so the knee is fitted with the
    // float-rounded inverse rather than the exact one.
    const float p = vxb::clipper::kAmpExponent;
    const long double ampInverse = (long double) (1.0f / p);
    // A count of 7 nodes gives a degree-6 polynomial, here on [0.38, 1]. The grind knee below uses
    // 8 nodes, so degree 7 on [0, 1].
    print ("kAmpFractionalPower", clipfit::chebyshevFit ([p] (long double m) { return clipfit::ampFractionalPower (m, p); }, 0.38L, 1.0L, 7));
    print ("kAmpKnee", clipfit::chebyshevFit ([ampInverse] (long double y) { return clipfit::kneeOf (y, ampInverse); }, 0.0L, 1.0L, 7));
    const long double grindInverse = (long double) vxb::clipper::kGrindPositiveInverse;
    print ("kGrindKnee", clipfit::chebyshevFit ([grindInverse] (long double y) { return clipfit::kneeOf (y, grindInverse); }, 0.0L, 1.0L, 8));
    return 0;
}

#pragma once

#include "dsp/Kernels.h"

#include <vector>

namespace gravelo::test
{
// The plain kernels and every vector instruction set this machine runs.
inline std::vector<vxb::kernels::Isa> availableIsas()
{
    using vxb::kernels::Isa;
    std::vector<Isa> result { Isa::plain };
    for (Isa isa : { Isa::sse2, Isa::avx2, Isa::avx512, Isa::neon })
        if (vxb::kernels::tableFor (isa).isa == isa)
            result.push_back (isa);
    return result;
}

inline const char* nameOf (vxb::kernels::Isa isa)
{
    const char* names[] = { "plain", "SSE2", "AVX2", "AVX-512", "NEON" };
    return names[(int) isa];
}
} // namespace gravelo::test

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
    for (Isa isa : { Isa::sse2, Isa::avx2, Isa::avx512, Isa::avx512Wide, Isa::neon })
        if (vxb::kernels::tableFor (isa).isa == isa)
            result.push_back (isa);
    return result;
}

using vxb::kernels::nameOf;
} // namespace gravelo::test

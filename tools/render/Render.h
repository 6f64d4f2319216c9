#pragma once

#include "render/RenderOptions.h"

#include <ostream>

namespace gravelo::render
{
// Runs the whole job. Returns 0 on success; otherwise writes one line to err, leaves no
// output file behind and returns non-zero.
int run (const Options& options, std::ostream& out, std::ostream& err);
} // namespace gravelo::render

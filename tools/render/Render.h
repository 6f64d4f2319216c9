#pragma once

#include "render/RenderOptions.h"

#include <ostream>

namespace gravelo::render
{
// Why the job must not run because it would write over a file it reads (the same file by any
// path or link), or empty.
juce::String checkPaths (const Options& options);

// Runs the whole job. A job that would write over its own input is refused (exit 2). Returns 0 on success; otherwise writes one line to err, leaves no
// output file behind and returns non-zero.
int run (const Options& options, std::ostream& out, std::ostream& err);
} // namespace gravelo::render

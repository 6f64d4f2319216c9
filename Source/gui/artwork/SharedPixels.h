#pragma once

#include <juce_graphics/juce_graphics.h>

// A second image over the pixels of another, for another thread to draw into.
//
// Every Graphics and every writable BitmapData on a JUCE image walks that image's listener
// list, which is not safe to walk from two threads at once (the walk links its iterator into
// the list); two threads drawing into one image corrupt it, even with no listener at all. A
// thread that draws through an image of its own over the same pixels walks only its own list.
// Made on the thread that owns source; source keeps its size while this one lives, and the
// threads keep to rows of their own.
namespace artwork
{
juce::Image imageOverPixelsOf (const juce::Image& source);
} // namespace artwork

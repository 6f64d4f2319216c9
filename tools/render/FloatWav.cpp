/*
 * Writes a float WAV in three stages. The constructor writes a header with zero lengths, write
 * appends interleaved samples and counts frames, and finish seeks back, rewrites the header with
 * the real counts, and closes the stream. ok gathers every stream result, so one failure anywhere
 * makes write and finish return false.
 */
#include "render/FloatWav.h"

namespace gravelo::render
{
namespace
{
constexpr juce::uint16 kIeeeFloat = 3;
constexpr int kBytesPerSample = 4;
} // namespace

FloatWavWriter::FloatWavWriter (std::unique_ptr<juce::OutputStream> stream, double sampleRate, int numChannels)
    : out (std::move (stream)), rate (sampleRate), channels (numChannels)
{
    writeHeader (0);
}

void FloatWavWriter::writeHeader (juce::uint32 numFrames)
{
    const auto dataBytes = numFrames * (juce::uint32) (channels * kBytesPerSample);
    // The call comes before "&& ok", so each write still happens after an earlier failure. Only
    // the flag stays false.
    ok = out->write ("RIFF", 4) && ok;
    // The RIFF size counts "WAVE", the fmt and fact chunks with their headers, the data header and
    // the data. For 100 stereo frames that is 4+26+12+8+800 = 850.
    ok = out->writeInt ((int) (4 + (8 + 18) + (8 + 4) + 8 + dataBytes)) && ok;
    ok = out->write ("WAVEfmt ", 8) && ok;
    ok = out->writeInt (18) && ok;
    ok = out->writeShort ((short) kIeeeFloat) && ok;
    ok = out->writeShort ((short) channels) && ok;
    ok = out->writeInt ((int) rate) && ok;
    ok = out->writeInt ((int) rate * channels * kBytesPerSample) && ok;
    ok = out->writeShort ((short) (channels * kBytesPerSample)) && ok;
    ok = out->writeShort ((short) (8 * kBytesPerSample)) && ok;
    ok = out->writeShort (0) && ok; // cbSize: no extension
    ok = out->write ("fact", 4) && ok;
    ok = out->writeInt (4) && ok;
    ok = out->writeInt ((int) numFrames) && ok;
    ok = out->write ("data", 4) && ok;
    ok = out->writeInt ((int) dataBytes) && ok;
}

bool FloatWavWriter::write (const juce::AudioBuffer<float>& buffer, int n)
{
    for (int i = 0; i < n; ++i)
        for (int ch = 0; ch < channels; ++ch)
            ok = out->writeFloat (buffer.getSample (ch, i)) && ok;
    frames += (juce::uint32) n;
    return ok;
}

bool FloatWavWriter::finish()
{
    out->flush();
    // The stream must be seekable. The header has the same length both times, so rewriting it
    // overwrites exactly the leading bytes.
    ok = out->setPosition (0) && ok;
    writeHeader (frames);
    out->flush();
    // Resetting closes the stream. No write may follow finish.
    out.reset();
    return ok;
}
} // namespace gravelo::render

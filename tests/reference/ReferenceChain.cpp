/*
 * Runs the pedal's chain one host sample at a time: input trim, an optional gate, a stereo-linked
 * two-envelope compressor with a colouring shaper, 4x oversampling around the parallel amp and
 * grind shapers, then scoop, output trim, cab shelf and a latency-matched clean blend. process
 * splits each block into 32-sample sub-blocks, and at each one State::update advances the smoothed
 * knobs and redesigns every filter's coefficients while keeping its state. prepare must run before
 * process or latencyInSamples: it rebuilds State from scratch, creates the oversampler and sizes
 * the dry delay to its latency. Settings::field lets a caller reach a parameter's float by its ID.
 */
#include "reference/ReferenceChain.h"
#include "reference/ReferenceFilters.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>

namespace gravelo::reference
{
// Looks the ID up by exact match in a fixed table, so "comp" yields &comp and an unlisted ID
// yields null.
float* Settings::field (const juce::String& paramId)
{
    const std::pair<const char*, float*> fields[] = {
        { "comp", &comp },
        { "ampDrive", &ampDrive },
        { "ampPresence", &ampPresence },
        { "ampBass", &ampBass },
        { "ampTreble", &ampTreble },
        { "grind", &grind },
        { "scoop", &scoop },
        { "cab", &cab },
        { "grindOn", &grindOn },
        { "input", &input },
        { "output", &output },
        { "gate", &gate },
        { "blend", &blend },
    };
    for (const auto& [name, value] : fields)
        if (paramId == name)
            return value;
    return nullptr;
}

namespace
{
using namespace filters;

// Knobs are re-read and filters retuned once per this many host samples; a 100-sample block runs
// as 32, 32, 32 and 4.
constexpr int kSubBlock = 32;
// Matches the oversampler's two 2x stages; amp and grind filters are designed at this multiple of
// the host rate.
constexpr int kFactor = 4;

// Seven-point dB tables for tableAmplitude; kP1 and kP2 both follow the presence knob, kBass and
// kTreble their own knobs.
const std::array<double, 7> kP1 { -26.76753, -15.7188, -4.67007, 0, 0.628852, 2.10747, 3.586088 };
const std::array<double, 7> kBass { -31.72117, -18.8088, -5.89643, 0, 3.57945, 11.6948, 19.81015 };
const std::array<double, 7> kTreble { -35.98335, -20.6369, -5.29045, 0, 3.72484, 17.6405, 31.55616 };
const std::array<double, 7> kP2 { 4.297852, 0.460476, -3.3769, 0, 7.11769, 4.37345, 1.62921 };

// Newer JUCE's float comparison for smoother targets and buffer gains.
bool nearlyEqual (float a, float b)
{
    // Infinities and NaN compare exactly, so a NaN never counts as equal.
    if (! (std::isfinite (a) && std::isfinite (b)))
        return a == b;
    // Near zero an absolute floor applies, elsewhere a tolerance relative to the larger magnitude.
    const float diff = std::abs (a - b);
    return diff <= std::numeric_limits<float>::min()
        || diff <= std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
}

// Skipping targets that differ only by rounding leaves a running ramp alone instead of restarting
// it.
void setTarget (juce::SmoothedValue<float>& s, float target)
{
    if (! nearlyEqual (target, s.getTargetValue()))
        s.setTargetValue (target);
}

// AudioBuffer::applyGain on one sample: 1 leaves it, 0 silences it.
float trim (float x, float gain)
{
    if (nearlyEqual (gain, 1.0f))
        return x;
    if (nearlyEqual (gain, 0.0f))
        return 0.0f;
    return x * gain;
}

// 10^(dB / 20), formed as 10^(0.05 dB) the way juce::Decibels does; silence at -100 dB.
float trimGain (float dB)
{
    // For example -6 dB gives about 0.501, and -100 dB or lower gives 0.
    return dB > -100.0f ? std::pow (10.0f, dB * 0.05f) : 0.0f;
}

// Gain reduction in dB for a level x dB past the threshold: none below -3, 0.75x above +3 (output
// rising 0.25 dB per dB), and a quadratic knee between that meets both ends, since x = 3 gives
// 0.75 * 36 / 12 = 2.25 = 0.75 * 3.
float compressorCurve (float x)
{
    if (2 * x <= -6)
        return 0.0f;
    if (2 * x >= 6)
        return 0.75f * x;
    return 0.75f * (x + 3) * (x + 3) / 12;
}

// The noise gate: open at once at the threshold; closing once nothing has reached 3 dB under
// it for 50 ms, then falling 300 dB a second, to nothing below -100 dB.
struct Gate
{
    int holdSamples = 0, sinceLoud = 0;
    float fall = 1, gain = 1;
    bool open = true;

    void prepare (double fs)
    {
        // At 48 kHz the hold is 2400 samples and fall multiplies the gain by about 0.99928 per
        // sample.
        holdSamples = (int) std::lround (0.05 * fs);
        fall = (float) std::pow (10.0, -300.0 / 20.0 / fs);
        sinceLoud = 0;
        gain = 1;
        open = true;
    }

    // While closed, a level between closeAt and openAt leaves the hold count where it is, so the
    // gain keeps falling until openAt is reached.
    float run (float level, float thresholdDb)
    {
        // With a -40 dB threshold it opens at 0.01 and stays open down to about 0.0071.
        const float openAt = std::pow (10.0f, 0.05f * thresholdDb), closeAt = std::pow (10.0f, 0.05f * (thresholdDb - 3));
        if (level >= openAt)
        {
            open = true;
            gain = 1;
            sinceLoud = 0;
        }
        else if (open && level >= closeAt)
            sinceLoud = 0;
        else if (sinceLoud < holdSamples)
            ++sinceLoud;
        else
        {
            open = false;
            // Below 1e-5 the gain snaps to 0 and stays there until the level reaches openAt.
            gain = gain * fall < 1e-5f ? 0.0f : gain * fall;
        }
        return gain;
    }
};

// One-pole DC blocker, y = x - previous x + coeff * previous y; prepare sets coeff for a corner
// near 8 Hz at the rate each one runs.
struct DcStep
{
    float coeff = 0.9995f, lastIn = 0, lastOut = 0;

    float run (float in)
    {
        const float out = in - lastIn + coeff * lastOut;
        lastIn = in;
        lastOut = out;
        return out;
    }
};
} // namespace

//==============================================================================
struct ReferenceChain::State
{
    double fs = 44100;
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;

    // update reads these at the end of each sub-block, except input and output, which process
    // steps itself.
    juce::SmoothedValue<float> comp, drive, presence, bass, treble, grind, output, input, scoop, cab, cleanBlend;
    // Whether grindSample ran in the last sub-block; a change from false to true clears the grind
    // filters first.
    bool grindRunning = true;
    float blendShare = 0;

    Gate gate;
    bool gateOn = false;
    // The dry samples (after trim and gate) on their way to the blend, per channel: the
    // chain's latency long.
    std::deque<float> dry[2];

    // Compressor.
    float attack = 0, releaseSlow = 0, releaseFast = 0, envSlow = 0, envFast = 0;
    // grNow, the latest gain reduction in dB, also sets colour's shaping amount and feeds the
    // meter.
    float amount = 0, driveDb = 0, makeupDb = 0, driveGain = 1, grNow = 0;
    DcStep compDc[2];

    // Amp channel: shared coefficients, per-channel state.
    Section amp[2][12];
    float preGain = 1, clipP = 2, clipInv = 0.5f, clipOut = 1, blend = 1, ampOut = 1;

    // Grind channel.
    Section grindSec[2][9];
    DcStep grindDc[2];
    float grindPre = 1, grindOut = 1, grindMix = 0;

    // Output EQ.
    Section scoopSec[2], cabSec[2];
    // -1 makes the first setEq design both sections for any value other than -1.
    float lastScoop = -1, lastCab = -1;

    // The one-sample, per-channel frame handed to the oversampler; processSamplesDown writes the
    // result back into it.
    float frame[2] {};

    // assign replaces only coefficients and leaves z1 and z2, so retuning does not reset the
    // filters; each section is redesigned only when its value moved by more than 1e-6.
    void setEq (float s, float c)
    {
        // Keeps centres under Nyquist; at an 8 kHz host rate the 6000 Hz shelf moves to 3600 Hz.
        const double fmax = 0.45 * fs;
        if (std::abs (s - lastScoop) > 1e-6f)
        {
            // Scoop 0 to 10 becomes a 0 to -10 dB dip at 480 Hz, so the default 2 cuts 2 dB.
            const double cut = std::clamp (s, 0.0f, 10.0f);
            for (auto& sec : scoopSec)
                assign (sec, peaking (fs, std::min (480.0, fmax), 2, std::pow (10.0, cut * (-10) / 10 / 40)));
            lastScoop = s;
        }
        if (std::abs (c - lastCab) > 1e-6f)
        {
            const double share = std::clamp (c, 0.0f, 1.0f);
            // A full share is a 15 dB cut above 6 kHz; the cab ramp between 0 and 1 passes through
            // the cuts in between, and K = 0 gives m = sqrt 2.
            const double A = std::pow (10.0, share * (-15) / 40);
            for (auto& sec : cabSec)
                assign (sec, highShelf (fs, std::min (6000.0, fmax), A, mFromK (A, 0)));
            lastCab = c;
        }
    }

    void setAmp (float driveKnob, float presenceKnob, float bassPosition, float trebleKnob, float blendKnob, float level)
    {
        // Designed at four times the host rate and capped at 0.45 of that rate.
        const double rate = kFactor * fs, fmax = 0.45 * rate;
        auto f = [fmax] (double hz) { return std::min (hz, fmax); };
        const double pres = std::clamp (presenceKnob / 10.0, 0.0, 1.0);
        const double bs = std::clamp (bassPosition / 10.0, 0.0, 1.0);
        const double tr = std::clamp (trebleKnob / 10.0, 0.0, 1.0);

        // Each knob fraction becomes the shelf amplitude A through its table; presence moves two
        // shelves at once.
        const double a4 = tableAmplitude (kP1, pres), a9 = tableAmplitude (kBass, bs);
        const double a10 = tableAmplitude (kTreble, tr), a11 = tableAmplitude (kP2, pres);
        const Design designs[12] = {
            highPass (rate, f (18), 1.414),
            lowShelf (rate, f (18.6984), 0.2797692637854651, 1.5188873786793609),
            peaking (rate, f (724.074), 5.39862, 0.1533742669372572),
            peaking (rate, f (1829.68), 0.283588, 3.9809112905306177),
            highShelf (rate, f (479.44), a4, mFromK (a4, 0.6202387259738851)),
            lowShelf (rate, f (205.943), 4.773478820727577, 1.1730678026787182),
            peaking (rate, f (2489.56), 0.1931984, 3.981048788710024),
            lowPass (rate, f (4815.53), 1.439884),
            lowPass (rate, f (4815.53), 1.43901),
            lowShelf (rate, f (171.793), a9, mFromK (a9, 1.5032166333738854)),
            highShelf (rate, f (1938.72), a10, mFromK (a10, 1.0710065298835887)),
            highShelf (rate, f (5928.98), a11, mFromK (a11, 2.309395373465268)),
        };
        // Both channels take the same coefficients but keep their own state.
        for (auto& channel : amp)
            for (int s = 0; s < 12; ++s)
                assign (channel[s], designs[s]);

        const double d = std::clamp (driveKnob / 10.0, 0.0, 1.0);
        // Drive 0 gives about 0.716 and drive 10 about 13.05.
        preGain = (float) (0.7164402883368394 * (1 + 17.222 * std::pow (d, 1.87802)));
        clipP = 19.119f;
        clipInv = 1.0f / 19.119f;
        clipOut = 0.00825344f;
        // update passes blendKnob 10, so blend is 1 and the dry x term drops out; level 5 makes
        // ampOut 1, with 4 dB per knob step.
        blend = std::clamp (blendKnob / 10.0f, 0.0f, 1.0f);
        ampOut = std::pow (10.0f, (level - 5) * 4 * 0.05f);
    }

    void setGrind (float driveAmount, float lowCutHz, float mid, float tone, float level)
    {
        const double rate = kFactor * fs, fmax = 0.45 * rate;
        const Design hp = highPass (rate, std::clamp ((double) lowCutHz, 5.0, fmax), 1.4142);
        // Tone 0 gives 2200 Hz, tone 5 about 5159 Hz and tone 10 12100 Hz before the cap.
        double toneHz = 2200 * std::pow (5.5, tone / 10.0);
        toneHz = toneHz < 5 ? 5 : std::min (toneHz, fmax);
        // One high-pass fills four slots, two run before the shaper and two after; mid 4 gives
        // -2.4 dB at 1800 Hz.
        const Design designs[9] = {
            hp,
            hp,
            hp,
            hp,
            peaking (rate, std::min (1100.0, fmax), 1.4, 1.4125375446227544),
            lowPass (rate, std::min (6500.0, fmax), 1.414),
            peaking (rate, std::min (1800.0, fmax), 2, std::pow (10.0, (mid - 5.0) * 2.4 / 40)),
            lowPass (rate, toneHz, 1.6),
            lowPass (rate, std::min (9500.0, fmax), 1.2),
        };
        for (auto& channel : grindSec)
            for (int s = 0; s < 9; ++s)
                assign (channel[s], designs[s]);

        // Drive 7 gives 45.6 dB, about 190.5, and grindOut about 0.214, so more drive lowers the
        // output scale.
        grindPre = std::pow (10.0f, (driveAmount * 4.8f + 12) * 0.05f);
        grindOut = 0.55f * std::pow (grindPre, -0.18f);
        const float L = std::clamp (level / 10.0f, 0.0f, 1.0f);
        // Quadratic in level: level 2.5 gives 0.125 and level 5 gives 0.5.
        grindMix = 2 * L * L;
    }

    void setCompressor (float a)
    {
        amount = std::clamp (a, 0.0f, 10.0f);
        driveDb = 3 * amount;
        // Amount 8 gives driveDb 24, reference 16, curve 12 and makeup -12; a steady -18 dBFS peak
        // then lands on the reference level and comes out at 24 - 12 - 12 = 0 dB.
        const float reference = driveDb - 18 + 10;
        makeupDb = compressorCurve (reference) - driveDb;
        driveGain = std::pow (10.0f, 0.05f * driveDb);
    }

    // With the switch off the target is 0, so the grind ramps down rather than stopping at once.
    static float grindTarget (const Settings& s) { return s.grindOn > 0.5f ? s.grind : 0.0f; }

    void update (int n, const Settings& s)
    {
        setTarget (comp, s.comp);
        setTarget (drive, s.ampDrive);
        setTarget (presence, s.ampPresence);
        setTarget (bass, s.ampBass);
        setTarget (treble, s.ampTreble);
        setTarget (grind, grindTarget (s));
        setTarget (output, s.output);
        setTarget (input, s.input);
        setTarget (scoop, s.scoop);
        // The cab target is only ever 0 or 1, and its smoother crossfades the shelf between them.
        setTarget (cab, s.cab > 0.5f ? 1.0f : 0.0f);
        setTarget (cleanBlend, s.blend);

        // skip(n) moves each smoother n samples on and returns its value there; prepare's call
        // with n = 0 just reads the current values.
        setCompressor (comp.skip (n));
        const float sc = scoop.skip (n);
        const float cb = cab.skip (n);
        setEq (sc, cb);

        const float dr = drive.skip (n), pr = presence.skip (n), b = bass.skip (n), tr = treble.skip (n);
        // Bass 5 maps to 6, bass 10 to 10 and the default 8.5 to 8.8.
        const float mapped = b <= 5 ? 1.2f * b : (b - 5) * 0.8f + 6;
        setAmp (dr, pr, mapped, tr, 10, 5);
        // The grind knob's full range reaches a level of 5 at most.
        setGrind (7, 581, 4, 5, 0.5f * grind.skip (n));
        blendShare = 0.01f * cleanBlend.skip (n);
    }

    // Turns the louder channel's peak into a linear gain and leaves the reduction in grNow.
    float compressorGain (float p)
    {
        // Amount 0 bypasses the compressor and zeroes the meter.
        if (amount <= 0)
        {
            grNow = 0;
            return 1;
        }
        // The 1e-9 floor keeps log10 away from zero; adding 10 puts the level on the curve's axis.
        const float level = 20 * std::log10 (std::max (p * driveGain, 1e-9f)) + 10;
        const float t = compressorCurve (level);
        // Each envelope follows with the attack coefficient when rising and its own release when
        // falling; the two are mixed 65/35.
        const float cs = t > envSlow ? attack : releaseSlow;
        envSlow = t * (1 - cs) + envSlow * cs;
        const float cf = t > envFast ? attack : releaseFast;
        envFast = t * (1 - cf) + envFast * cf;
        grNow = 0.65f * envSlow + 0.35f * envFast;
        return std::pow (10.0f, 0.05f * (driveDb + makeupDb - grNow));
    }

    // Adds square and cube terms of the gained sample, with k going from 0.04 at no reduction to
    // 0.184 at 12 dB or more; clamping h to 1.5 bounds them, and compDc removes the offset the
    // square term leaves.
    float colour (int ch, float x, float g)
    {
        const float y = g * x;
        const float k = std::min (grNow, 12.0f) * 0.012f + 0.04f;
        const float h = std::clamp (y, -1.5f, 1.5f);
        return compDc[ch].run (y + k * h * h - 0.33f * k * h * h * h);
    }

    // Sections 0 to 4 run before the shaper and 5 to 11 after; the shaper follows u when small and
    // flattens toward 1 or -1 as it grows.
    float ampSample (int ch, float x)
    {
        float v = x;
        for (int s = 0; s < 5; ++s)
            v = amp[ch][s].run (v);
        const float u = v * preGain;
        const float powered = std::pow (std::abs (u), clipP);
        // |u|^p overflows only far past the knee, where the curve is at +-1.
        const float w = std::isfinite (powered) ? u / std::pow (powered + 1, clipInv) : (u < 0 ? -1.0f : 1.0f);
        float y = w;
        for (int s = 5; s < 12; ++s)
            y = amp[ch][s].run (y);
        return ((1 - blend) * x + y * clipOut * blend) * ampOut;
    }

    // Sections 0, 1, 4 and 5 run before the shaper and 2, 3, 6, 7 and 8 after it.
    float grindSample (int ch, float x)
    {
        auto* sec = grindSec[ch];
        float v = sec[5].run (sec[4].run (sec[1].run (sec[0].run (x))));
        const float u = v * grindPre;
        float s;
        // Asymmetric: the positive side flattens toward 1 because 0.4 = 1 / 2.5, the negative
        // toward -0.8; grindDc removes the offset this leaves after the tanh.
        if (u > 0)
        {
            const float powered = std::pow (u, 2.5f);
            s = std::isfinite (powered) ? u / std::pow (powered + 1, 0.4f) : 1.0f;
        }
        else
        {
            s = 0.8f * std::tanh (1.25f * u);
        }
        const float t = std::tanh (1.4f * s);
        const float out = grindDc[ch].run (t);
        float z = out * grindOut;
        z = sec[8].run (sec[7].run (sec[6].run (sec[3].run (sec[2].run (z)))));
        return z * grindMix;
    }
};

//==============================================================================
ReferenceChain::ReferenceChain() : state (std::make_unique<State>()) {}
// Defaulted here, where State is complete, as std::unique_ptr needs for its deleter.
ReferenceChain::~ReferenceChain() = default;

void ReferenceChain::prepare (double sampleRate, int maxBlockSize, const Settings& s)
{
    auto& st = *state;
    // Starts from a default State, dropping all filter, envelope, gate and delay state.
    st = State {};
    st.fs = sampleRate;

    // Two channels, two 2x stages giving kFactor, maximum quality, latency not rounded to whole
    // samples.
    st.oversampler = std::make_unique<juce::dsp::Oversampling<float>> (
        2, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
    st.oversampler->initProcessing ((size_t) std::max (maxBlockSize, kSubBlock));

    // At 48 kHz the 0.28 ms attack gives about 0.928; releases are 50 and 30 ms.
    st.attack = (float) std::exp (-1 / (0.00028 * sampleRate));
    st.releaseSlow = (float) std::exp (-1 / (0.05 * sampleRate));
    st.releaseFast = (float) std::exp (-1 / (0.03 * sampleRate));
    // c1 suits compDc at the host rate and c4 grindDc at four times it; at 48 kHz c1 is about
    // 0.99895.
    const auto c1 = (float) std::exp (-2 * kPi * 8 / sampleRate);
    const auto c4 = (float) std::exp (-2 * kPi * 8 / (4 * sampleRate));
    for (auto& dc : st.compDc)
        dc = { c1, 0, 0 };
    for (auto& dc : st.grindDc)
        dc = { c4, 0, 0 };

    st.lastScoop = st.lastCab = -1;
    st.setEq (0, 0);

    // Ramps last 50 ms, except grind at 30 ms and cab at 80 ms.
    for (auto* sm : { &st.comp, &st.drive, &st.presence, &st.bass, &st.treble, &st.output, &st.input, &st.scoop, &st.cleanBlend })
        sm->reset (sampleRate, 0.05);
    st.grind.reset (sampleRate, 0.03);
    st.cab.reset (sampleRate, 0.08);
    // Starting at the given values means the first block does not ramp.
    st.comp.setCurrentAndTargetValue (s.comp);
    st.drive.setCurrentAndTargetValue (s.ampDrive);
    st.presence.setCurrentAndTargetValue (s.ampPresence);
    st.bass.setCurrentAndTargetValue (s.ampBass);
    st.treble.setCurrentAndTargetValue (s.ampTreble);
    st.output.setCurrentAndTargetValue (s.output);
    st.input.setCurrentAndTargetValue (s.input);
    st.scoop.setCurrentAndTargetValue (s.scoop);
    st.grind.setCurrentAndTargetValue (State::grindTarget (s));
    st.cab.setCurrentAndTargetValue (s.cab);
    st.cleanBlend.setCurrentAndTargetValue (s.blend);
    st.gate.prepare (sampleRate);
    st.gateOn = false;
    // Delaying the dry path by the rounded oversampler latency lines it up with the wet path at
    // the blend.
    const auto latency = (size_t) std::lround (st.oversampler->getLatencyInSamples());
    for (auto& line : st.dry)
        line.assign (latency, 0.0f);

    // Set from the start value so the first sub-block does not clear the grind filters.
    st.grindRunning = st.grind.getCurrentValue() > 0;
    // Designs every filter from the starting values before any audio arrives.
    st.update (0, s);
}

float ReferenceChain::latencyInSamples() const
{
    // Needs prepare first, which creates the oversampler.
    return state->oversampler->getLatencyInSamples();
}

Meters ReferenceChain::process (juce::AudioBuffer<float>& buffer, int numIn, int numOut, const Settings& s, Switches sw)
{
    juce::ScopedNoDenormals noDenormals;
    auto& st = *state;
    const int n = buffer.getNumSamples();
    const int numCh = std::min (numOut, 2);
    Meters meters;

    // Non-finite input counts as silence.
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < n; ++i)
            if (! std::isfinite (buffer.getSample (ch, i)))
                buffer.setSample (ch, i, 0.0f);

    // Channels past the declared inputs take channel 0, so a mono input feeds both outputs.
    for (int ch = numIn; ch < numCh; ++ch)
        for (int i = 0; i < n; ++i)
            buffer.setSample (ch, i, buffer.getSample (0, i));

    auto largestSample = [&buffer, n] {
        float peak = 0;
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < n; ++i)
                peak = std::max (peak, std::abs (buffer.getSample (ch, i)));
        return peak;
    };

    // Bypass leaves the scrubbed buffer as is and reports its peak as both input and output.
    if (sw.bypassed)
    {
        meters.inputPeak = meters.outputPeak = largestSample();
        return meters;
    }

    float* framePointers[2] = { &st.frame[0], &st.frame[1] };
    // A one-sample block, so the oversampler runs once per host sample and returns four.
    juce::dsp::AudioBlock<float> frameBlock (framePointers, (size_t) numCh, 1);

    for (int start = 0; start < n; start += kSubBlock)
    {
        const int len = std::min (kSubBlock, n - start);
        st.update (len, s);

        // Grind counts as active while above 0.0001 or still ramping.
        const bool active = st.grind.getCurrentValue() > 0.0001f || st.grind.isSmoothing();
        if (active && ! st.grindRunning)
        {
            // Stale state from before the grind stopped would otherwise burst out as it comes
            // back.
            for (auto& channel : st.grindSec)
                for (auto& sec : channel)
                    sec.clear();
            for (auto& dc : st.grindDc)
                dc.lastIn = dc.lastOut = 0;
        }
        st.grindRunning = active;

        // Input and output gains are taken at each sub-block's first sample and held; getNextValue
        // plus skip(len - 1) moves each by len.
        const float inGain = trimGain (st.input.getNextValue());
        st.input.skip (len - 1);
        const float outGain = trimGain (st.output.getNextValue());
        st.output.skip (len - 1);

        // The gate is off at -80 dB or below; turning it on re-prepares it open, at gain 1, with
        // no hold counted.
        if (s.gate <= -80.0f)
            st.gateOn = false;
        else if (! st.gateOn)
        {
            st.gate.prepare (st.fs);
            st.gateOn = true;
        }

        for (int i = start; i < start + len; ++i)
        {
            float x[2] = { 0, 0 };
            for (int ch = 0; ch < numCh; ++ch)
                x[ch] = trim (buffer.getSample (ch, i), inGain);

            meters.inputPeak = std::max ({ meters.inputPeak, std::abs (x[0]), std::abs (x[1]) });
            if (st.gateOn)
            {
                // One gain from the louder channel keeps both channels gated together.
                const float gain = st.gate.run (std::max (std::abs (x[0]), std::abs (x[1])), s.gate);
                for (auto& v : x)
                    v = gain == 1.0f ? v : v * gain;
            }
            float dryNow[2] = { 0, 0 };
            for (int ch = 0; ch < numCh; ++ch)
            {
                // Push, read front, pop keeps each line at the latency length; with zero latency
                // the front is the sample just pushed.
                st.dry[ch].push_back (x[ch]);
                dryNow[ch] = st.dry[ch].front();
                st.dry[ch].pop_front();
            }

            const float p = std::max (std::abs (x[0]), std::abs (x[1]));
            const float g = st.compressorGain (p);
            meters.gainReductionDb = std::max (meters.gainReductionDb, st.grNow);

            for (int ch = 0; ch < numCh; ++ch)
                st.frame[ch] = st.colour (ch, x[ch], g);

            auto up = st.oversampler->processSamplesUp (frameBlock);
            for (int ch = 0; ch < numCh; ++ch)
                for (size_t j = 0; j < up.getNumSamples(); ++j)
                {
                    const float in = up.getSample (ch, (int) j);
                    float y = st.ampSample (ch, in);
                    // When grind is not running its filter state is left as it was.
                    if (st.grindRunning)
                        y += st.grindSample (ch, in);
                    up.setSample (ch, (int) j, y);
                }
            st.oversampler->processSamplesDown (frameBlock);

            for (int ch = 0; ch < numCh; ++ch)
            {
                // Output order is scoop, output trim, cab, then blend.
                float y = st.scoopSec[ch].run (st.frame[ch]);
                y = trim (y, outGain);
                y = st.cabSec[ch].run (y);
                // The blend is skipped while its share is 0 and not ramping, leaving the wet
                // sample untouched.
                if (st.blendShare > 0 || st.cleanBlend.isSmoothing())
                    y = (1 - st.blendShare) * y + st.blendShare * dryNow[ch];
                buffer.setSample (ch, i, y);
            }
        }
    }

    // The tuner mute clears after processing, so filters and envelopes keep running and outputPeak
    // reads 0.
    if (sw.tunerOn && sw.tunerMutes)
        buffer.clear();

    meters.outputPeak = largestSample();

    // Channels past the first numCh leave silent.
    for (int ch = numCh; ch < buffer.getNumChannels(); ++ch)
        buffer.clear (ch, 0, n);

    return meters;
}
} // namespace gravelo::reference

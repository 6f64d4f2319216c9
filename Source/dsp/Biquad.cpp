#include "dsp/Biquad.h"

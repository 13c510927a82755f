// Time stamps of the sample pairs and the five-point smoothing of a raw row.
#include "calc/chain.h"
#include "calc/single.h"

namespace rotalyx {

using calc_detail::pairCount;
using calc_detail::single;

void StampSamples(TestArrays& a) {
  const int n = pairCount(a.sampleCount);
  // A run that ended before the AMPS byte of its last pair arrived.
  if (n >= 1 && a.ampsRaw[n] == 0) a.ampsRaw[n] = a.ampsRaw[n - 1];
  // The stamps are accumulated, each sum stored as Single, as stored fits expect.
  float rpmAt = -0.10091f;
  float ampsAt = -0.02551f;
  for (int i = 1; i <= n; ++i) {
    rpmAt = single(static_cast<double>(rpmAt) + 0.1148);
    ampsAt = single(static_cast<double>(ampsAt) + 0.1148);
    a.rpmTime[i] = rpmAt;
    a.ampsTime[i] = ampsAt;
  }
}

void SmoothFivePoint(const std::array<int16_t, kArraySize>& in, std::array<float, kArraySize>& out) {
  constexpr int h = 2;
  int i = h - 1;
  // The data end at the first 0 or at the last element.
  while (i + 1 + h <= kArraySize - 1 && in[i + 1 + h] != 0) {
    ++i;
    int sum = 0;  // wider than the 16-bit sum, which could not overflow for bytes anyway
    for (int k = i - h; k <= i + h; ++k) sum += in[k];
    out[i] = single(sum / 5.0);
  }
  for (int k = 1; k <= h; ++k) {
    out[k] = in[k];
    out[i + k] = out[i];
  }
}

}  // namespace rotalyx

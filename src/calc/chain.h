#pragma once
// The steps of the calculation chain, each acting on the one loaded test.
// Order and index conventions are those of TestArrays: arrays used from 1,
// sampleCount counting pairs until BuildAmpsCurve, grid points afterwards.
//
// No input makes a step read or write outside the arrays or crash: where a
// step meets an overflow, a division by zero or a non-finite value it stops
// there and keeps what it has written so far, without a message (the fit is
// the one step that reports it).

#include <array>
#include <cstdint>
#include <optional>

#include "base/dialogs.h"
#include "calc/test_arrays.h"

namespace rotalyx {

// Time stamps of the pairs (accumulated as Single) and the patch of a last
// AMPS byte that never arrived.
void StampSamples(TestArrays&);

// Five-point running average of a raw row up to its first 0.
void SmoothFivePoint(const std::array<int16_t, kArraySize>& in, std::array<float, kArraySize>& out);

// Least-squares polynomial of a row; writes coefficients[1..degree+1].
// On a run-time error returns its number (6 overflow, 11 division by zero)
// and leaves the coefficients not yet written as they were.
std::optional<int> FitPolynomial(const std::array<float, kArraySize>& x,
                                 const std::array<float, kArraySize>& y, int n, int degree,
                                 std::array<float, 8>& coefficients);

// The degree-5 fit of rpmSmoothed over rpmTime into rpmCoefficients. The
// message (title "Zuvo Dovu says so!", Information icon) when the fit failed.
std::optional<Message> FitRpmPolynomial(TestArrays&);

// rpmCurve, curveTime, maxRpm, maxRpmTime on the 0.1 s grid at dataVoltage.
void BuildRpmCurve(TestArrays&);

// ampsCurve (A at the 5 V reference) from ampsRaw/ampsTime; rewrites sampleCount.
void BuildAmpsCurve(TestArrays&);

// Torque, power, efficiency, the voltage scaling of ampsCurve (in place) and
// the maxima; sampleCount becomes the number of grid points.
void ComputePerformance(TestArrays&);

// powerFactors[1..3]: the LOW/MID/HIGH range integrals of the speed polynomial.
void ComputePowerFactors(TestArrays&);

}  // namespace rotalyx

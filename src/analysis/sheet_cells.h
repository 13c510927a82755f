#pragma once
// The numbers of the result sheets as texts: the four summary values and the
// table cells, shared by the printed sheets and the clipboard text.

#include <array>
#include <string>

#include "calc/test_arrays.h"
#include "calc/units.h"

namespace rotalyx {

// "123.45 @ 23456", "34567 @ 2.1", "350 gm/cm" or "34.30 Nmm", "82.3% @ 25000".
std::array<std::string, 4> SummaryValues(const TestArrays& arrays, TorqueUnit unit);

// The cells of table row i: time, RPM, torque, watts, amps, efficiency. A
// torque, power, current or efficiency of 0 or less (or not a number) is one
// space.
std::array<std::string, 6> TableRowCells(const TestArrays& arrays, int i, TorqueUnit unit);

// Table rows the arrays hold: sampleCount, kept inside the curve arrays.
int TableRowCount(const TestArrays& arrays);

}  // namespace rotalyx

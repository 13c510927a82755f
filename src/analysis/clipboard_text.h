#pragma once
// The time-based data as tab-separated text for the clipboard: lines end with
// a carriage return and a line feed, cells are separated by a tab, numbers
// formatted as on the result sheets.

#include <string>

#include "calc/test_arrays.h"
#include "calc/units.h"

namespace rotalyx {

std::string ClipboardText(const TestArrays& arrays, const std::string& shortDescription, TorqueUnit unit);

}  // namespace rotalyx

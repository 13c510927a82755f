#pragma once
// The system's date and time texts for the page header. Printing, PDF files
// and the clipboard go through the output seam (analysis/qt/qt_output.h).

#include <QString>
#include <string>

namespace rotalyx {

// "short date - short time" as the system shows them.
std::string SystemDateTimeText();

}  // namespace rotalyx

#include "analysis/save_frame.h"

namespace rotalyx {

// The system's short date and short time, apart.
DateTimeText SystemDateAndTime();

}  // namespace rotalyx

#pragma once
// rotalyx-data capture, apart from how the run reaches the dyno: the Qt
// build runs it through the program's own serial link and capture driver
// (cli/qt/cmd_capture.cpp), the Windows build without Qt through a COM port
// and a plain capture loop (cli/cmd_capture_win32.cpp).
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "base/dialogs.h"
#include "calc/test_arrays.h"
#include "cli/command.h"
#include "dyno/run_capture.h"
#include "dyno/serial_link.h"

namespace rotalyx::cli {

struct CaptureRun {
  RunOutcome outcome = RunOutcome::CommError;
  std::vector<Message> messages;
  LinkError linkError;  // after an invalid port
};

// One test run on the dyno at device, its arrays prepared, through chain.
using CaptureOnDevice = std::function<CaptureRun(const std::string& device, Flywheel flywheel,
                                                 TestArrays& arrays, RunChain chain)>;

int runCaptureCommand(const Args& args, std::ostream& out, std::ostream& err, const CaptureOnDevice& capture);

extern const char* const kCaptureUsage;
extern const char* const kCaptureHelp;

}  // namespace rotalyx::cli

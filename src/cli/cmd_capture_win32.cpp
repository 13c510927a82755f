// rotalyx-data capture in the Windows build without Qt: the run goes through
// a COM port (DEVICE: COM3, or \\.\COM12) and the plain capture loop, which
// waits in the port's read timeout between bytes.
#include "base/clock.h"
#include "cli/capture_command.h"
#include "dyno/capture_loop.h"
#include "dyno/win32_serial_link.h"

namespace rotalyx::cli {
namespace {

CaptureRun CaptureThroughComPort(const std::string& device, Flywheel flywheel, TestArrays& arrays,
                                 RunChain chain) {
  Win32SerialLink link(device);
  link.setPortNumber(1);
  link.setSettings(kDynoLineSettings);
  SteadyClock clock;
  TestRun run(link, arrays, std::move(chain));
  const RunOutcome outcome = captureToEnd(run, link, clock, flywheel,
                                          [&link](int milliseconds) { return link.readFor(milliseconds); });
  return {outcome, run.messages(), link.lastError()};
}

const Registrar captureCommand{"capture", kCaptureUsage,
                               [](const Args& args, std::ostream& out, std::ostream& err) {
                                 return runCaptureCommand(args, out, err, CaptureThroughComPort);
                               },
                               kCaptureHelp};

}  // namespace
}  // namespace rotalyx::cli

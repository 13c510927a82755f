// rotalyx-data capture: one test run on the dyno at DEVICE through the same
// serial link and capture as the program, printed like `raw`; the captured
// pairs can be saved in the `raw` input format.
#include <QCoreApplication>
#include <memory>

#include "base/clock.h"
#include "cli/capture_command.h"
#include "dyno/qt/capture_driver.h"
#include "dyno/qt/qt_serial_link.h"

namespace rotalyx::cli {
namespace {

void EnsureCoreApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "rotalyx-data";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QCoreApplication> app = std::make_unique<QCoreApplication>(argc, argv);
}

CaptureRun CaptureThroughQt(const std::string& device, Flywheel flywheel, TestArrays& arrays,
                            RunChain chain) {
  EnsureCoreApplication();
  QtSerialLink link(QtSerialLink::fixedDevice(device));
  link.setPortNumber(1);
  link.setSettings(kDynoLineSettings);
  SteadyClock clock;
  CaptureDriver driver(link, arrays, clock, std::move(chain));
  const RunOutcome outcome = driver.runToEnd(flywheel);
  return {outcome, driver.run().messages(), link.lastError()};
}

const Registrar captureCommand{"capture", kCaptureUsage,
                               [](const Args& args, std::ostream& out, std::ostream& err) {
                                 return runCaptureCommand(args, out, err, CaptureThroughQt);
                               },
                               kCaptureHelp};

}  // namespace
}  // namespace rotalyx::cli

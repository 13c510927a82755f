// The Windows serial link on a real COM port. The test command maps one
// (Wine's HKLM\Software\Wine\Ports) to the simulated dyno's pseudo-terminal
// and names it in ROTALYX_DYNO_COM_PORT; without it the run test skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/clock.h"
#include "dyno/capture_loop.h"
#include "dyno/win32_serial_link.h"

namespace rotalyx {
namespace {

TEST(Win32SerialLink, ComNamesOpenThroughTheDeviceNamespace) {
  EXPECT_EQ(Win32SerialLink::deviceName("COM3"), "\\\\.\\COM3");
  EXPECT_EQ(Win32SerialLink::deviceName("com12"), "\\\\.\\COM12");
  EXPECT_EQ(Win32SerialLink::deviceName("\\\\.\\COM4"), "\\\\.\\COM4");
  EXPECT_EQ(Win32SerialLink::deviceName("COMX"), "COMX");
}

TEST(Win32SerialLink, AMissingPortIsAnInvalidPortAndBadSettingsAreRefused) {
  Win32SerialLink link("COM250");
  EXPECT_FALSE(link.open());
  EXPECT_EQ(link.lastError().number, link_error::kInvalidPort) << link.lastError().description;
  EXPECT_NE(link.lastError().description.find("COM250"), std::string::npos);
  EXPECT_FALSE(link.setSettings("2400,N,9,1"));
  EXPECT_EQ(link.lastError().number, link_error::kSettingsFailed);
  EXPECT_EQ(link.settingsText(), "") << "closed";
}

TEST(Win32SerialLink, AWholeRunFromTheSimulatedDynoKeepsEveryByte) {
  const char* port = std::getenv("ROTALYX_DYNO_COM_PORT");
  if (!port || !*port) GTEST_SKIP() << "no COM port mapped to the simulated dyno (ROTALYX_DYNO_COM_PORT)";
  Win32SerialLink link(port);
  ASSERT_TRUE(link.setSettings(kDynoLineSettings));
  TestArrays arrays;
  SteadyClock clock;
  RunChain program = liveRunChain();
  int captured = -1;  // the pairs as they came, before the chain works on them
  RunChain chain{program.reset,
                 [&](TestArrays& a) {
                   captured = a.sampleCount;
                   return program.calculate(a);
                 },
                 program.check};
  TestRun run(link, arrays, chain);
  const RunOutcome outcome =
      captureToEnd(run, link, clock, Flywheel::Aluminum, [&link](int ms) { return link.readFor(ms); });
  EXPECT_EQ(outcome, RunOutcome::Calculated) << link.lastError().description;
  EXPECT_EQ(captured, 61);
  EXPECT_EQ(run.bytesTaken(), 122);
  EXPECT_FALSE(link.isOpen()) << "closed after the stop bytes";
}

}  // namespace
}  // namespace rotalyx

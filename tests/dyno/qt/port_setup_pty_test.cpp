// Port selection and the link's line settings on real devices: missing
// devices, a pseudo-terminal, and one another program holds open.
#include <gtest/gtest.h>

#include <QSerialPort>

#include "dyno/port_setup.h"
#include "dyno/qt/qt_serial_link.h"
#include "settings/settings.h"
#include "simulator_process.h"

namespace rotalyx {
namespace {

using testing::SimulatorProcess;

class PortSetupPtyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(sim.device().empty());
    settings.saveCommPortDevice(1, "/dev/rotalyx-no-such-port-1");
    settings.saveCommPortDevice(2, "/dev/rotalyx-no-such-port-2");
    settings.saveCommPortDevice(3, sim.device());
    settings.saveCommPortDevice(4, sim.device());
  }
  SimulatorProcess sim;
  MemorySettingsStore store;
  Settings settings{store};
  QtSerialLink link{QtSerialLink::devicesFromSettings(settings)};
};

TEST_F(PortSetupPtyTest, MissingPortsAreSkippedAndTheFirstPresentOneIsPreselected) {
  PortSetup setup(link, settings);
  PortSetup::Search s = setup.FindSerialPort(true);
  EXPECT_TRUE(s.found);
  EXPECT_EQ(s.port, 3);
  EXPECT_EQ(setup.caption(), "Serial Port #3 has been selected by the program.");
  EXPECT_FALSE(link.isOpen());

  PortSetup::SetResult r = setup.btnSetComm();
  EXPECT_TRUE(r.stored);
  EXPECT_EQ(settings.commPort(), 3);
  ASSERT_TRUE(link.isOpen());
  EXPECT_EQ(link.settingsText(), "2400,n,8,1");
  link.close();
  EXPECT_EQ(link.settingsText(), "");  // reported only while open
}

TEST_F(PortSetupPtyTest, APortAnotherProgramHoldsOpenIsNotUsable) {
  settings.saveCommPort(4);
  QSerialPort other(QString::fromStdString(sim.device()));
  ASSERT_TRUE(other.open(QIODevice::ReadWrite));

  EXPECT_EQ(TestSerialPort(link, 3), 0);
  EXPECT_EQ(link.lastError().number, link_error::kNotAvailable);

  PortSetup setup(link, settings);
  setup.prepare();
  setup.selectOption(3);
  PortSetup::SetResult r = setup.btnSetComm();
  EXPECT_FALSE(r.stored);
  ASSERT_TRUE(r.message);
  EXPECT_EQ(r.message->text, "Serial port #3 is not usable.");
  EXPECT_EQ(settings.commPort(), 4);

  other.close();
  EXPECT_EQ(TestSerialPort(link, 3), 3);
}

TEST_F(PortSetupPtyTest, LineSettingsAreAppliedAndReadBackInLowerCase) {
  link.setPortNumber(3);
  ASSERT_TRUE(link.open());
  EXPECT_EQ(link.settingsText(), "9600,n,8,1");  // until the dyno's settings are set
  EXPECT_TRUE(link.setSettings("2400,N,8,1"));
  EXPECT_EQ(link.settingsText(), "2400,n,8,1");
  EXPECT_FALSE(link.setSettings("2400,X,8,1"));
  EXPECT_EQ(link.lastError().number, link_error::kSettingsFailed);
  EXPECT_EQ(link.settingsText(), "2400,n,8,1");
  link.close();
  link.setPortNumber(1);
  EXPECT_FALSE(link.open());
  EXPECT_EQ(link.lastError().number, link_error::kInvalidPort);
}

}  // namespace
}  // namespace rotalyx

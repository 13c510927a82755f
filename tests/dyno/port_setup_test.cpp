// Choosing the dyno's port: the automatic search, the set-up frame's buttons
// and what is stored, on a scripted link.
#include "dyno/port_setup.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "settings/settings.h"
#include "support/fake_serial_link.h"

namespace rotalyx {
namespace {

using testing::FakeSerialLink;

class PortSetupTest : public ::testing::Test {
 protected:
  FakeSerialLink link;
  MemorySettingsStore store;
  Settings settings{store};
  PortSetup setup{link, settings};
};

TEST_F(PortSetupTest, TestSerialPortOpensAndClosesAndKeepsThePortNumber) {
  link.present = {3};
  EXPECT_EQ(TestSerialPort(link, 3), 3);
  EXPECT_FALSE(link.isOpen());
  EXPECT_EQ(TestSerialPort(link, 2), 0);
  EXPECT_EQ(link.portNumber(), 2);
  link.held = {3};
  EXPECT_EQ(TestSerialPort(link, 3), 0);
}

TEST_F(PortSetupTest, FirstStartPreselectsTheFirstUsablePort) {
  link.present = {3, 4};
  PortSetup::Search s = setup.FindSerialPort(true);
  EXPECT_TRUE(s.found);
  EXPECT_EQ(s.port, 3);
  EXPECT_FALSE(s.message);
  EXPECT_EQ(setup.selectedOption(), 3);
  EXPECT_EQ(setup.caption(), "Serial Port #3 has been selected by the program.");
  EXPECT_TRUE(setup.frameVisible());
  EXPECT_EQ(setup.takeTabRequest(), 4);
  EXPECT_FALSE(setup.cancelEnabled());
  EXPECT_FALSE(store.KeyExists("Comm Port Selected"));  // not stored until Set
  EXPECT_FALSE(link.isOpen());

  setup.btnCancelSetComm();  // disabled on a first start
  EXPECT_TRUE(setup.frameVisible());

  PortSetup::SetResult r = setup.btnSetComm();
  EXPECT_TRUE(r.stored);
  EXPECT_FALSE(r.message);
  EXPECT_EQ(std::get<int32_t>(store.GetValue("Comm Port Selected")), 3);
  EXPECT_TRUE(link.isOpen());
  EXPECT_EQ(link.settingsText(), "2400,n,8,1");
  EXPECT_FALSE(setup.frameVisible());
  EXPECT_EQ(setup.takeTabRequest(), 0);
  EXPECT_TRUE(setup.cancelEnabled());
}

// No usable port (a laptop at home, a user not yet allowed the ports): the
// message, then the set-up frame with nothing chosen and Cancel usable, so
// the program goes on without a dyno. The search never ends the program.
TEST_F(PortSetupTest, NoUsablePortLeavesTheFrameOpenWithNothingChosen) {
  link.present = {};
  PortSetup::Search s = setup.FindSerialPort(true);
  EXPECT_FALSE(s.found);
  EXPECT_EQ(s.port, 5);
  ASSERT_TRUE(s.message);
  EXPECT_EQ(s.message->title, "Quorvel SoftWare");
  EXPECT_EQ(s.message->icon, MessageIcon::Exclamation);
  EXPECT_EQ(s.message->text,
            "No usable Serial Port was found on this computer.\n\nIf you have a FAX program running or other "
            "program\nthat monitor a Comm Port, please shut it down, then\ntry to select a Comm Port again.");
  EXPECT_EQ(setup.selectedOption(), 0);
  EXPECT_EQ(setup.caption(), "No port found: choose the dyno's port or type its device, then press Set.");
  EXPECT_TRUE(setup.frameVisible());
  EXPECT_TRUE(setup.cancelEnabled());
  EXPECT_EQ(setup.takeTabRequest(), 4);

  // Set with nothing chosen stores nothing; Cancel leaves for tab 0.
  const PortSetup::SetResult r = setup.btnSetComm();
  EXPECT_FALSE(r.stored);
  EXPECT_EQ(settings.commPort(), 0);
  setup.btnCancelSetComm();
  EXPECT_FALSE(setup.frameVisible());
  EXPECT_EQ(setup.takeTabRequest(), 0);
}

TEST_F(PortSetupTest, APortHeldByAnotherProgramIsNotUsableAndNothingIsStored) {
  settings.saveCommPort(2);
  link.held = {3};
  setup.prepare();
  EXPECT_EQ(setup.selectedOption(), 2);
  EXPECT_TRUE(setup.cancelEnabled());
  setup.selectOption(3);
  PortSetup::SetResult r = setup.btnSetComm();
  EXPECT_FALSE(r.stored);
  ASSERT_TRUE(r.message);
  EXPECT_EQ(r.message->title, "Nonusable Serial Port");
  EXPECT_EQ(r.message->text, "Serial port #3 is not usable.");
  EXPECT_EQ(r.message->icon, MessageIcon::Critical);
  EXPECT_EQ(settings.commPort(), 2);
  EXPECT_EQ(link.portNumber(), 3);  // left at the failed port
  EXPECT_TRUE(setup.frameVisible());
  EXPECT_FALSE(setup.takeTabRequest());

  setup.btnCancelSetComm();
  EXPECT_FALSE(setup.frameVisible());
  EXPECT_EQ(setup.takeTabRequest(), 0);
  EXPECT_EQ(settings.commPort(), 2);
}

TEST_F(PortSetupTest, APortTheUserMayNotOpenSaysSoAndHowToFixIt) {
  settings.saveCommPort(2);
  link.refused = {1};
  setup.prepare();
  setup.selectOption(1);
  PortSetup::SetResult r = setup.btnSetComm();
  EXPECT_FALSE(r.stored);
  ASSERT_TRUE(r.message);
  EXPECT_EQ(r.message->title, "Nonusable Serial Port");
  EXPECT_EQ(r.message->icon, MessageIcon::Critical);
  EXPECT_EQ(r.message->text,
            "Serial port #1 (/dev/ttyUSB0) cannot be opened: you do not have the right to use it.\n\n"
            "Only members of the group \"dialout\" may open it. To add yourself (al) to it, run\n\n"
            "    sudo usermod -aG dialout al\n\n"
            "then log out and log in again, and press Set once more.");
  EXPECT_EQ(settings.commPort(), 2);

  // A port that is merely busy afterwards reads as ever.
  link.held = {3};
  setup.selectOption(3);
  EXPECT_EQ(setup.btnSetComm().message->text, "Serial port #3 is not usable.");
}

TEST_F(PortSetupTest, ASearchThatFindsOnlyRefusedPortsSaysWhy) {
  link.present = {2};
  link.refused = {2};
  PortSetup::Search s = setup.FindSerialPort(true);
  EXPECT_FALSE(s.found);
  ASSERT_TRUE(s.message);
  EXPECT_EQ(s.message->text.rfind("No usable Serial Port was found on this computer.", 0), 0u);
  EXPECT_NE(
      s.message->text.find("try to select a Comm Port again.\n\nSerial port #2 (/dev/ttyUSB1) cannot be "
                           "opened: you do not have the right to use it."),
      std::string::npos);
  EXPECT_NE(s.message->text.find("sudo usermod -aG dialout al"), std::string::npos);
}

// A link whose ports open only on the devices that exist, as the Qt link
// finds each port's device in the settings when it opens.
class DeviceLink : public FakeSerialLink {
 public:
  DeviceLink(const Settings& s, std::set<std::string> devices) : settings_(s), devices_(std::move(devices)) {}
  bool open() override {
    if (!devices_.count(settings_.commPortDevice(portNumber()))) {
      events.push_back("open " + std::to_string(portNumber()));
      return false;
    }
    return FakeSerialLink::open();
  }

 private:
  const Settings& settings_;
  std::set<std::string> devices_;
};

TEST(PortSetupDevices, ATypedDeviceTakesEffectOnSetAndNeverOnCancel) {
  MemorySettingsStore store;
  Settings settings{store};
  settings.saveCommPort(1);
  const std::string firstPort = defaultCommPortDevice(1);  // /dev/ttyS0, COM1 on Windows
  DeviceLink link(settings, {firstPort, "/dev/ttyUSB0"});
  PortSetup setup{link, settings};
  setup.prepare();

  // Cancel: nothing stored, the box shows the stored device again.
  setup.editDevice(1, "/dev/no-such-port");
  EXPECT_EQ(setup.device(1), "/dev/no-such-port");
  EXPECT_EQ(settings.commPortDevice(1), firstPort);
  setup.btnCancelSetComm();
  EXPECT_EQ(settings.commPortDevice(1), firstPort);
  EXPECT_EQ(setup.device(1), firstPort);

  // Set on a device that does not open: nothing stored, the entry kept to mend.
  setup.prepare();
  setup.editDevice(1, "/dev/no-such-port");
  setup.editDevice(3, "/dev/ttyACM0");
  PortSetup::SetResult bad = setup.btnSetComm();
  EXPECT_FALSE(bad.stored);
  ASSERT_TRUE(bad.message);
  EXPECT_EQ(bad.message->text, "Serial port #1 is not usable.");
  EXPECT_EQ(settings.commPortDevice(1), firstPort);
  EXPECT_EQ(settings.commPortDevice(3), defaultCommPortDevice(3));
  EXPECT_EQ(setup.device(1), "/dev/no-such-port");

  // Set on a device that opens: the port test used it, and both typed
  // devices are stored with the port choice.
  setup.editDevice(1, "/dev/ttyUSB0");
  PortSetup::SetResult good = setup.btnSetComm();
  EXPECT_TRUE(good.stored);
  EXPECT_EQ(settings.commPortDevice(1), "/dev/ttyUSB0");
  EXPECT_EQ(settings.commPortDevice(3), "/dev/ttyACM0");
  EXPECT_EQ(settings.commPort(), 1);

  // An empty entry is no edit.
  setup.prepare();
  setup.editDevice(2, "");
  EXPECT_EQ(setup.device(2), defaultCommPortDevice(2));
}

TEST_F(PortSetupTest, StoredPortIsAppliedAtStartUpWithTheDynoLineSettings) {
  EXPECT_EQ(ApplyStoredPort(link, settings), 0);
  settings.saveCommPort(4);
  EXPECT_EQ(ApplyStoredPort(link, settings), 4);
  EXPECT_EQ(link.portNumber(), 4);
  EXPECT_FALSE(link.isOpen());
  WakeDyno(link);
  ASSERT_EQ(link.writes.size(), 1u);
  EXPECT_EQ(link.writes[0], std::vector<uint8_t>(100, 0x00));
  EXPECT_FALSE(link.isOpen());
  link.open();
  EXPECT_EQ(link.settingsText(), "2400,n,8,1");
}

}  // namespace
}  // namespace rotalyx

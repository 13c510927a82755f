// Port selection and the link's line settings on real devices: missing
// devices, a pseudo-terminal, and one another program holds open.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSerialPort>
#include <cstdio>

#include "dyno/port_setup.h"
#include "dyno/qt/qt_serial_link.h"
#include "dynosim/pseudo_terminal.h"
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

// What the set-up says of a device the user may not open; "" when it is as
// it should be, else what was wrong.
std::string checkMissingRight(const std::string& device, const std::string& group, const std::string& user) {
  QtSerialLink link(QtSerialLink::fixedDevice(device));
  if (link.open()) return "the device opened";
  if (link.lastError().number != link_error::kNoPermission)
    return "error " + std::to_string(link.lastError().number) + ": " + link.lastError().description;
  const MissingRight right = link.missingRight();
  if (right.device != device || right.deviceGroup != group || right.userName != user)
    return "missing right " + right.device + " " + right.deviceGroup + " " + right.userName;
  MemorySettingsStore store;
  Settings settings(store);
  PortSetup setup(link, settings);
  setup.selectOption(1);
  const PortSetup::SetResult r = setup.btnSetComm();
  const std::string expected = "Serial port #1 (" + device + ") cannot be opened: you do not have the right";
  if (r.stored || !r.message || r.message->text.rfind(expected, 0) != 0)
    return "message: " + (r.message ? r.message->text : std::string("none"));
  if (r.message->text.find("sudo usermod -aG " + group + " " + user) == std::string::npos)
    return "no fix in: " + r.message->text;
  return "";
}

// A real device node the user has no right to open: Qt calls that a
// permission error, as it does a port another program holds; the link tells
// them apart. Root may open anything, so as root the check runs in a child
// that has become nobody, with the device given to the group dialout.
TEST(PortPermission, ADeviceTheUserMayNotOpenIsToldAsAMissingRight) {
  dynosim::PseudoTerminal pty;
  ASSERT_TRUE(pty.open()) << pty.error();
  const std::string device = pty.devicePath();
  if (::geteuid() != 0) {
    // The owner without permission bits is refused like anyone else.
    ASSERT_EQ(::chmod(device.c_str(), 0), 0);
    struct stat st {};
    ASSERT_EQ(::stat(device.c_str(), &st), 0);
    const group* owner = ::getgrgid(st.st_gid);
    const passwd* me = ::getpwuid(::geteuid());
    ASSERT_TRUE(owner && me);
    EXPECT_EQ(checkMissingRight(device, owner->gr_name, me->pw_name), "");
    return;
  }
  const group* dialout = ::getgrnam("dialout");
  if (!dialout) GTEST_SKIP() << "no group dialout on this system";
  ASSERT_EQ(::chown(device.c_str(), 0, dialout->gr_gid), 0);
  ASSERT_EQ(::chmod(device.c_str(), 0660), 0);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    const std::string problem = checkMissingRight(device, "dialout", "nobody");
    if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
    ::_exit(problem.empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "as nobody (see the line above)";
}

}  // namespace
}  // namespace rotalyx

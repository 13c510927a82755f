// The serial ports offered beside "Comm n", and the message for a port the
// user may not open.
#include "dyno/port_list.h"

#include <gtest/gtest.h>

namespace rotalyx {
namespace {

TEST(PortList, Labels) {
  struct Case {
    SystemPort port;
    const char* label;
  };
  const Case cases[] = {
      {{"/dev/ttyUSB0", "CP2102 USB to UART Bridge Controller", "Silicon Labs"},
       "/dev/ttyUSB0 - CP2102 USB to UART Bridge Controller (Silicon Labs)"},
      {{"/dev/ttyUSB1", "FT232R USB UART", "FTDI"}, "/dev/ttyUSB1 - FT232R USB UART (FTDI)"},
      // The maker already named in the description is not said twice.
      {{"/dev/ttyACM0", "Arduino Uno", "Arduino (www.arduino.cc)"},
       "/dev/ttyACM0 - Arduino Uno (Arduino (www.arduino.cc))"},
      {{"/dev/ttyUSB2", "Prolific USB-Serial Controller", "Prolific"},
       "/dev/ttyUSB2 - Prolific USB-Serial Controller"},
      {{"/dev/ttyUSB3", "", "QinHeng Electronics"}, "/dev/ttyUSB3 - QinHeng Electronics"},
      {{"/dev/ttyS0", "", ""}, "/dev/ttyS0"},
      {{"/home/al/dyno", "", "", true}, "/home/al/dyno - pseudo-terminal"},
  };
  for (const Case& c : cases) EXPECT_EQ(portLabel(c.port), c.label);
}

TEST(PortList, NaturalOrder) {
  EXPECT_TRUE(naturalLess("/dev/ttyS2", "/dev/ttyS10"));
  EXPECT_FALSE(naturalLess("/dev/ttyS10", "/dev/ttyS2"));
  EXPECT_TRUE(naturalLess("/dev/ttyACM0", "/dev/ttyS0"));
  EXPECT_TRUE(naturalLess("/dev/ttyS0", "/dev/ttyUSB0"));
  EXPECT_TRUE(naturalLess("/dev/ttyUSB", "/dev/ttyUSB0"));
  EXPECT_FALSE(naturalLess("/dev/ttyS01", "/dev/ttyS1"));  // equal as numbers
  EXPECT_FALSE(naturalLess("/dev/ttyS1", "/dev/ttyS01"));
  EXPECT_FALSE(naturalLess("a", "a"));
}

TEST(PortList, SystemPortsInOrderThenTheChosenDevicesEachOnce) {
  const std::vector<SystemPort> system = {
      {"/dev/ttyUSB10", "FT232R USB UART", "FTDI"},
      {"/dev/ttyS0", "", ""},
      {"/dev/ttyUSB2", "CP2102 USB to UART Bridge Controller", "Silicon Labs"},
  };
  const std::vector<SystemPort> chosen = {
      {"/tmp/demo/dyno", "", "", true},
      {},                                                                        // Comm 2: no device
      {"/dev/ttyUSB2", "CP2102 USB to UART Bridge Controller", "Silicon Labs"},  // already listed
      {"/tmp/demo/dyno", "", "", true},                                          // chosen twice
  };
  const std::vector<PortChoice> choices = portChoices(system, chosen);
  ASSERT_EQ(choices.size(), 4u);
  EXPECT_EQ(choices[0].device, "/dev/ttyS0");
  EXPECT_EQ(choices[1].device, "/dev/ttyUSB2");
  EXPECT_EQ(choices[1].label, "/dev/ttyUSB2 - CP2102 USB to UART Bridge Controller (Silicon Labs)");
  EXPECT_EQ(choices[2].device, "/dev/ttyUSB10");
  EXPECT_EQ(choices[3].device, "/tmp/demo/dyno");
  EXPECT_EQ(choices[3].label, "/tmp/demo/dyno - pseudo-terminal");
  EXPECT_TRUE(portChoices({}, {}).empty());
}

TEST(PortList, MissingRightMessages) {
  const Message dialout = portFailureMessage(3, link_error::kNoPermission, {"/dev/ttyACM0", "dialout", "al"});
  EXPECT_EQ(dialout.title, "Nonusable Serial Port");
  EXPECT_EQ(dialout.icon, MessageIcon::Critical);
  EXPECT_EQ(dialout.text,
            "Serial port #3 (/dev/ttyACM0) cannot be opened: you do not have the right to use it.\n\n"
            "Only members of the group \"dialout\" may open it. To add yourself (al) to it, run\n\n"
            "    sudo usermod -aG dialout al\n\n"
            "then log out and log in again, and press Set once more.");
  // Another group, such as uucp elsewhere, is named as it is.
  EXPECT_NE(noPermissionText(1, {"/dev/ttyS0", "uucp", "al"}).find("sudo usermod -aG uucp al"),
            std::string::npos);
  // No user name known: the shell's own $USER.
  EXPECT_NE(noPermissionText(1, {"/dev/ttyS0", "dialout", ""}).find("sudo usermod -aG dialout $USER"),
            std::string::npos);
  // A device of root's group or of no known group: joining a group would not help.
  for (const char* group : {"root", ""}) {
    const std::string text = noPermissionText(2, {"/dev/odd", group, "al"});
    EXPECT_EQ(text.find("usermod"), std::string::npos) << group;
    EXPECT_NE(text.find("Only the system administrator may open it."), std::string::npos) << group;
  }
  // Any other failure keeps the known message.
  EXPECT_EQ(portFailureMessage(2, link_error::kNotAvailable, {}).text, "Serial port #2 is not usable.");
  EXPECT_EQ(portFailureMessage(5, 0, {}).text, "Serial port #5 is not usable.");
}

}  // namespace
}  // namespace rotalyx

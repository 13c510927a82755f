#pragma once
// Choosing the dyno's serial port: the test of one port, the automatic
// search, and the set-up frame frmSetComm (tab 4) as a presentation model the
// main window mirrors: which option is selected, the frame caption, whether
// the cancel button is enabled, which tab to switch to.

#include <array>
#include <optional>
#include <string>

#include "base/dialogs.h"
#include "dyno/serial_link.h"
#include "settings/settings.h"

namespace rotalyx {

inline constexpr int kFirstCommPort = 1;
inline constexpr int kLastCommPort = 4;

// The port number when port `port` could be opened and closed, otherwise 0.
// Leaves the link's port number at `port` either way.
int TestSerialPort(SerialLink& link, int port);

// Start-up: when a port is stored, sets it on the link with the dyno's line
// settings (the port stays closed). Returns the stored port, 0 for none.
int ApplyStoredPort(SerialLink& link, const Settings& settings);

// Start-up's dyno wake-up: open if closed, 100 NUL bytes, close; errors ignored.
void WakeDyno(SerialLink& link);

class PortSetup {
 public:
  static constexpr int kSetUpTab = 4;
  static constexpr int kTestMotorsTab = 0;

  PortSetup(SerialLink& link, Settings& settings) : link_(link), settings_(settings) {}

  struct Search {
    int port = 0;  // the first usable port, or 5 when none is
    bool found = false;
    std::optional<Message> message;  // "No usable Serial Port..." when none is
  };
  // FindSerialPort(firstStart): preselects the first usable port of 1..4,
  // shows the frame on tab 4 with its caption; nothing is stored yet. When
  // none is usable the frame shows with no port chosen and Cancel enabled:
  // the program goes on without a dyno (saved runs, a device to type).
  Search FindSerialPort(bool firstStart);

  // Set-up tab preparation: shows the frame and selects the stored port's option.
  void prepare();

  // optComm(i) click, i = 1..4.
  void selectOption(int port);

  // txtCommDevice(i): the device typed beside port i. It is held until Set,
  // which tests and stores it with the port choice; Cancel drops it. An
  // empty entry drops the edit too.
  void editDevice(int port, const std::string& device);
  // What the box beside port i shows: the edit held, else the stored device.
  std::string device(int port) const;

  struct SetResult {
    bool stored = false;
    std::optional<Message> message;  // "Serial port #n is not usable."
  };
  // btnSetComm: tests the selected port (on the device typed for it, if
  // any); on success opens it with the dyno's line settings (it stays open),
  // stores "Comm Port Selected" and the devices typed, hides the frame,
  // switches to tab 0 and leaves first-start mode. On failure nothing is
  // stored and the typed devices stay in their boxes.
  SetResult btnSetComm();
  // btnCancelSetComm: hides the frame and switches to tab 0; nothing stored,
  // typed devices dropped.
  // Does nothing while disabled (first start).
  void btnCancelSetComm();

  // What the window shows.
  int selectedOption() const { return selected_; }  // 0 = none
  const std::string& caption() const { return caption_; }
  bool frameVisible() const { return frameVisible_; }
  bool cancelEnabled() const { return !firstStartMode_; }
  bool firstStartMode() const { return firstStartMode_; }
  // The tab the window is to switch SSTab to, taken once.
  std::optional<int> takeTabRequest() {
    auto t = tabRequest_;
    tabRequest_.reset();
    return t;
  }

 private:
  SerialLink& link_;
  Settings& settings_;
  int selected_ = 0;
  std::string caption_;
  bool frameVisible_ = false;
  bool firstStartMode_ = false;
  std::optional<int> tabRequest_;
  std::array<std::optional<std::string>, kLastCommPort + 1> editedDevice_{};  // 1..4 used
};

}  // namespace rotalyx

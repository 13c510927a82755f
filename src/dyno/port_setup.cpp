#include "dyno/port_setup.h"

#include "dyno/dyno_messages.h"
#include "dyno/port_list.h"

namespace rotalyx {

int TestSerialPort(SerialLink& link, int port) {
  if (link.isOpen()) link.close();
  link.setPortNumber(port);
  if (!link.open()) return 0;
  link.close();
  return port;
}

int ApplyStoredPort(SerialLink& link, const Settings& settings) {
  int port = settings.commPort();
  if (port == 0) return 0;
  link.setPortNumber(port);
  link.setSettings(kDynoLineSettings);
  return port;
}

void WakeDyno(SerialLink& link) {
  if (!link.isOpen() && !link.open()) return;
  link.write(std::vector<uint8_t>(100, 0x00));
  link.close();
}

PortSetup::Search PortSetup::FindSerialPort(bool firstStart) {
  if (firstStart) firstStartMode_ = true;
  Search search;
  int port = kFirstCommPort;
  int refusedPort = 0;  // the first port the user had no right to open
  MissingRight refused;
  for (; port <= kLastCommPort; ++port) {
    if (TestSerialPort(link_, port) != 0) break;
    if (refusedPort == 0 && link_.lastError().number == link_error::kNoPermission) {
      refusedPort = port;
      refused = link_.missingRight();
    }
  }
  search.port = port;
  tabRequest_ = kSetUpTab;
  frameVisible_ = true;
  if (port > kLastCommPort) {
    search.message = Message{std::string(dyno::kNoUsablePortTitle), std::string(dyno::kNoUsablePortText),
                             MessageIcon::Exclamation};
    // Not a busy port but a missing right: say so, and how to get it.
    if (refusedPort != 0) search.message->text += "\n\n" + noPermissionText(refusedPort, refused);
    // No dyno today: nothing chosen, and nothing that holds the racer here.
    caption_ = std::string(dyno::kNoPortFoundCaption);
    selected_ = 0;
    firstStartMode_ = false;
    return search;
  }
  caption_ = dyno::portSelectedCaption(port);
  search.found = true;
  selected_ = port;
  return search;
}

void PortSetup::prepare() {
  frameVisible_ = true;
  editedDevice_.fill(std::nullopt);
  int stored = settings_.commPort();
  if (stored >= kFirstCommPort && stored <= kLastCommPort) selected_ = stored;
}

void PortSetup::selectOption(int port) {
  if (port >= kFirstCommPort && port <= kLastCommPort) selected_ = port;
}

void PortSetup::editDevice(int port, const std::string& device) {
  if (port < kFirstCommPort || port > kLastCommPort) return;
  auto& edit = editedDevice_[static_cast<std::size_t>(port)];
  if (device.empty() || device == settings_.commPortDevice(port))
    edit.reset();
  else
    edit = device;
}

std::string PortSetup::device(int port) const {
  if (port < kFirstCommPort || port > kLastCommPort) return {};
  const auto& edit = editedDevice_[static_cast<std::size_t>(port)];
  return edit ? *edit : settings_.commPortDevice(port);
}

PortSetup::SetResult PortSetup::btnSetComm() {
  SetResult result;
  // The link finds a port's device in the settings: the typed devices are
  // put there for the test, and taken back out if it fails.
  std::array<std::optional<std::string>, kLastCommPort + 1> before{};
  for (int port = kFirstCommPort; port <= kLastCommPort; ++port) {
    const auto p = static_cast<std::size_t>(port);
    if (!editedDevice_[p]) continue;
    before[p] = settings_.commPortDevice(port);
    settings_.saveCommPortDevice(port, *editedDevice_[p]);
  }
  int i = selected_ >= kFirstCommPort && selected_ <= kLastCommPort ? selected_ : kLastCommPort + 1;
  int chosen = 0;
  if (i <= kLastCommPort) {
    if (link_.isOpen()) link_.close();
    link_.setPortNumber(i);
    if (link_.open()) {
      if (link_.bytesWaiting() > 0) link_.readAll();
      link_.close();
      chosen = i;
    }
  }
  if (chosen == 0) {
    for (int port = kFirstCommPort; port <= kLastCommPort; ++port)
      if (const auto& old = before[static_cast<std::size_t>(port)]) settings_.saveCommPortDevice(port, *old);
    // A missing right is told as such; any other failure as "not usable".
    const bool tried = i <= kLastCommPort;
    result.message = portFailureMessage(i, tried ? link_.lastError().number : 0, link_.missingRight());
    return result;
  }
  link_.setSettings(kDynoLineSettings);
  link_.open();
  settings_.saveCommPort(link_.portNumber());
  editedDevice_.fill(std::nullopt);
  result.stored = true;
  frameVisible_ = false;
  tabRequest_ = kTestMotorsTab;
  firstStartMode_ = false;
  return result;
}

void PortSetup::btnCancelSetComm() {
  if (firstStartMode_) return;
  editedDevice_.fill(std::nullopt);
  frameVisible_ = false;
  tabRequest_ = kTestMotorsTab;
}

}  // namespace rotalyx

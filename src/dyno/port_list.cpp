#include "dyno/port_list.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "dyno/dyno_messages.h"

namespace rotalyx {

namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string portLabel(const SystemPort& port) {
  std::string about = port.description;
  if (!port.manufacturer.empty() && about.find(port.manufacturer) == std::string::npos)
    about = about.empty() ? port.manufacturer : about + " (" + port.manufacturer + ")";
  if (about.empty() && port.pseudoTerminal) about = std::string(dyno::kPseudoTerminal);
  return about.empty() ? port.device : port.device + " - " + about;
}

bool naturalLess(const std::string& a, const std::string& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      std::size_t ei = i, ej = j;
      while (ei < a.size() && isDigit(a[ei])) ++ei;
      while (ej < b.size() && isDigit(b[ej])) ++ej;
      // Compare the numbers without converting them: skip leading zeros,
      // then the longer run is larger, then digit by digit.
      std::size_t si = i, sj = j;
      while (si + 1 < ei && a[si] == '0') ++si;
      while (sj + 1 < ej && b[sj] == '0') ++sj;
      if (ei - si != ej - sj) return ei - si < ej - sj;
      const int c = a.compare(si, ei - si, b, sj, ej - sj);
      if (c != 0) return c < 0;
      i = ei;
      j = ej;
      continue;
    }
    if (a[i] != b[j]) return a[i] < b[j];
    ++i;
    ++j;
  }
  return a.size() - i < b.size() - j;
}

std::vector<PortChoice> portChoices(std::vector<SystemPort> system, const std::vector<SystemPort>& chosen) {
  std::stable_sort(system.begin(), system.end(),
                   [](const SystemPort& x, const SystemPort& y) { return naturalLess(x.device, y.device); });
  std::vector<PortChoice> choices;
  std::set<std::string> seen;
  auto add = [&](const SystemPort& p) {
    if (p.device.empty() || !seen.insert(p.device).second) return;
    choices.push_back({p.device, portLabel(p)});
  };
  for (const SystemPort& p : system) add(p);
  for (const SystemPort& p : chosen) add(p);
  return choices;
}

std::string noPermissionText(int port, const MissingRight& right) {
  // A device of root's own group: joining it would be the wrong advice.
  const bool group = !right.deviceGroup.empty() && right.deviceGroup != "root";
  return dyno::noPermissionFirstLine(port, right.device) + "\n\n" +
         (group ? dyno::noPermissionGroupText(right.deviceGroup, right.userName)
                : std::string(dyno::kNoPermissionAdminText));
}

Message portFailureMessage(int port, int errorNumber, const MissingRight& right) {
  if (errorNumber == link_error::kNoPermission)
    return Message{std::string(dyno::kNonusablePortTitle), noPermissionText(port, right),
                   MessageIcon::Critical};
  return Message{std::string(dyno::kNonusablePortTitle), dyno::nonusablePortText(port),
                 MessageIcon::Critical};
}

}  // namespace rotalyx

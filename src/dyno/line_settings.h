#pragma once
// The line settings text of a serial link ("2400,N,8,1": baud, parity, data
// bits, stop bits), read and written apart from any port.
#include <optional>
#include <string>

namespace rotalyx {

struct LineSettings {
  int baud = 9600;
  char parity = 'n';           // n, e, o, m or s
  int dataBits = 8;            // 5..8
  std::string stopBits = "1";  // "1", "1.5" or "2"
};

// Any case and spaces around the parts; nullopt when a part is missing or
// out of range.
std::optional<LineSettings> parseLineSettings(const std::string& text);
// "2400,n,8,1": as a port reports its settings back.
std::string lineSettingsText(const LineSettings& line);

}  // namespace rotalyx

#include "dyno/line_settings.h"

#include <cctype>
#include <charconv>
#include <vector>

namespace rotalyx {

namespace {

std::string trimmedLower(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  std::string out = s.substr(a, b - a);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::optional<int> wholeNumber(const std::string& s) {
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<LineSettings> parseLineSettings(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = text.find(',', from);
    parts.push_back(
        trimmedLower(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from)));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  if (parts.size() != 4) return std::nullopt;
  LineSettings line;
  const std::optional<int> baud = wholeNumber(parts[0]);
  if (!baud || *baud <= 0) return std::nullopt;
  line.baud = *baud;
  if (parts[1].size() != 1 || std::string("neoms").find(parts[1][0]) == std::string::npos)
    return std::nullopt;
  line.parity = parts[1][0];
  const std::optional<int> bits = wholeNumber(parts[2]);
  if (!bits || *bits < 5 || *bits > 8) return std::nullopt;
  line.dataBits = *bits;
  if (parts[3] != "1" && parts[3] != "1.5" && parts[3] != "2") return std::nullopt;
  line.stopBits = parts[3];
  return line;
}

std::string lineSettingsText(const LineSettings& line) {
  return std::to_string(line.baud) + "," + line.parity + "," + std::to_string(line.dataBits) + "," +
         line.stopBits;
}

}  // namespace rotalyx

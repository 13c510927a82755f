#pragma once
// A scripted serial link: which ports exist, which are held by another
// program, what is waiting to be read, and a record of every write.

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "dyno/serial_link.h"

namespace rotalyx::testing {

class FakeSerialLink : public SerialLink {
 public:
  std::set<int> present{1, 2, 3, 4};
  std::set<int> held;     // open by another program
  std::set<int> refused;  // the user has no right to open them
  std::string configured = "9600,N,8,1";
  std::vector<uint8_t> waiting;
  std::vector<std::vector<uint8_t>> writes;
  std::vector<std::string> events;  // "open 3", "close", "write 1", "read 4"
  bool failWrites = false;

  void setPortNumber(int port) override { port_ = port; }
  int portNumber() const override { return port_; }
  bool open() override {
    events.push_back("open " + std::to_string(port_));
    if (open_) return fail(link_error::kPortOpen, "Port already open");
    if (!present.count(port_)) return fail(link_error::kInvalidPort, "Invalid port number");
    if (held.count(port_)) return fail(link_error::kNotAvailable, "The hardware is not available");
    if (refused.count(port_)) {
      missingRight_ = {"/dev/ttyUSB" + std::to_string(port_ - 1), "dialout", "al"};
      return fail(link_error::kNoPermission, "Permission denied");
    }
    open_ = true;
    return true;
  }
  void close() override {
    if (open_) events.push_back("close");
    open_ = false;
  }
  bool isOpen() const override { return open_; }
  bool setSettings(const std::string& s) override {
    configured = s;
    return true;
  }
  std::string settingsText() const override {
    if (!open_) return "";
    std::string s = configured;
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
  }
  int bytesWaiting() override { return open_ ? static_cast<int>(waiting.size()) : 0; }
  std::vector<uint8_t> readAll() override {
    std::vector<uint8_t> out;
    out.swap(waiting);
    events.push_back("read " + std::to_string(out.size()));
    return out;
  }
  bool write(const std::vector<uint8_t>& bytes) override {
    events.push_back("write " + std::to_string(bytes.size()));
    if (!open_) return fail(link_error::kPortNotOpen, "The device is not open");
    if (failWrites) return fail(link_error::kWriteFailed, "Error writing comm device");
    writes.push_back(bytes);
    return true;
  }
  LinkError lastError() const override { return error_; }
  MissingRight missingRight() const override { return missingRight_; }

  // The device disappears: it can no longer be opened or written.
  void vanish() {
    present.erase(port_);
    failWrites = true;
  }

 private:
  bool fail(int number, const std::string& text) {
    error_ = {number, text};
    return false;
  }
  int port_ = 1;
  bool open_ = false;
  LinkError error_;
  MissingRight missingRight_;
};

}  // namespace rotalyx::testing

#pragma once
// SerialLink over a Windows COM port (CreateFileW on \\.\COMn, SetCommState,
// COMMTIMEOUTS), for the builds without Qt on Windows. Like the Qt link,
// opening applies the line settings and clears stale bytes; readAll() takes
// everything waiting without waiting itself; readFor() waits a bounded time
// for the first byte, so a capture loop sleeps in the driver between bytes.
// Only the Windows build has it (win32_serial_link_win32.cpp).
#include <cstdint>
#include <string>
#include <vector>

#include "dyno/line_settings.h"
#include "dyno/serial_link.h"

namespace rotalyx {

class Win32SerialLink : public SerialLink {
 public:
  // device: "COM3", or a full device name ("\\.\COM12"); one device for
  // every port number, as the command line's DEVICE.
  explicit Win32SerialLink(std::string device);
  ~Win32SerialLink() override;
  Win32SerialLink(const Win32SerialLink&) = delete;
  Win32SerialLink& operator=(const Win32SerialLink&) = delete;

  // "\\.\COM3" for "COM3" (the form every COM port opens by, COM10 and up
  // included); other names as they stand.
  static std::string deviceName(const std::string& device);

  void setPortNumber(int port) override { portNumber_ = port; }
  int portNumber() const override { return portNumber_; }
  bool open() override;
  void close() override;
  bool isOpen() const override { return handle_ != nullptr; }
  bool setSettings(const std::string& settings) override;
  std::string settingsText() const override;
  int bytesWaiting() override;
  std::vector<uint8_t> readAll() override;
  bool write(const std::vector<uint8_t>& bytes) override;
  LinkError lastError() const override { return error_; }

  // Waits up to milliseconds for a byte; then everything waiting.
  std::vector<uint8_t> readFor(int milliseconds);

 private:
  bool applyLine();
  bool setReadTimeout(int milliseconds);
  std::vector<uint8_t> readWithTimeout(int milliseconds);
  void fail(int number, const std::string& what);

  std::string device_;
  void* handle_ = nullptr;  // the port's HANDLE while open
  int portNumber_ = 1;
  LineSettings line_;
  int readTimeout_ = -1;  // the read timeout set on the port, -1 before any
  LinkError error_;
};

}  // namespace rotalyx

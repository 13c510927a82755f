#include <windows.h>

#include <algorithm>
#include <cctype>

#include "dyno/win32_serial_link.h"

namespace rotalyx {

namespace {

std::wstring widen(const std::string& s) {
  if (s.empty()) return {};
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

std::string systemText(DWORD code) {
  char* text = nullptr;
  const DWORD n = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string out = n && text ? std::string(text, n) : "error " + std::to_string(code);
  if (text) ::LocalFree(text);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ' || out.back() == '.'))
    out.pop_back();
  return out;
}

HANDLE asHandle(void* h) { return static_cast<HANDLE>(h); }

}  // namespace

Win32SerialLink::Win32SerialLink(std::string device) : device_(std::move(device)) {}

Win32SerialLink::~Win32SerialLink() { close(); }

std::string Win32SerialLink::deviceName(const std::string& device) {
  std::string upper = device;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const bool comName =
      upper.size() > 3 && upper.compare(0, 3, "COM") == 0 &&
      std::all_of(upper.begin() + 3, upper.end(), [](unsigned char c) { return std::isdigit(c); });
  return comName ? "\\\\.\\" + upper : device;
}

void Win32SerialLink::fail(int number, const std::string& what) {
  error_ = {number, what + " (" + device_ + ": " + systemText(::GetLastError()) + ")"};
}

bool Win32SerialLink::open() {
  if (handle_) {
    error_ = {link_error::kPortOpen, "Port already open"};
    return false;
  }
  if (device_.empty() || portNumber_ < 1) {
    error_ = {link_error::kInvalidPort, "Invalid port number"};
    return false;
  }
  HANDLE h = ::CreateFileW(widen(deviceName(device_)).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                           OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD code = ::GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
      fail(link_error::kInvalidPort, "Invalid port number");
    else if (code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION)
      fail(link_error::kNotAvailable, "The hardware is not available (locked by another device)");
    else
      fail(link_error::kUnknown, "Serial port error");
    return false;
  }
  handle_ = h;
  readTimeout_ = -1;
  if (!applyLine() || !setReadTimeout(0)) {
    close();
    return false;
  }
  // Whatever the device sent before this open belongs to no run.
  ::PurgeComm(h, PURGE_RXCLEAR | PURGE_TXCLEAR | PURGE_RXABORT | PURGE_TXABORT);
  return true;
}

void Win32SerialLink::close() {
  if (!handle_) return;
  ::CloseHandle(asHandle(handle_));
  handle_ = nullptr;
}

bool Win32SerialLink::applyLine() {
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (!::GetCommState(asHandle(handle_), &dcb)) {
    fail(link_error::kSettingsFailed, "Could not set comm state");
    return false;
  }
  dcb.BaudRate = static_cast<DWORD>(line_.baud);
  dcb.ByteSize = static_cast<BYTE>(line_.dataBits);
  switch (line_.parity) {
    case 'e':
      dcb.Parity = EVENPARITY;
      break;
    case 'o':
      dcb.Parity = ODDPARITY;
      break;
    case 'm':
      dcb.Parity = MARKPARITY;
      break;
    case 's':
      dcb.Parity = SPACEPARITY;
      break;
    default:
      dcb.Parity = NOPARITY;
  }
  dcb.fParity = dcb.Parity != NOPARITY;
  dcb.StopBits = line_.stopBits == "2" ? TWOSTOPBITS : line_.stopBits == "1.5" ? ONE5STOPBITS : ONESTOPBIT;
  // Raw bytes, no flow control: the dyno sends and listens on the data lines only.
  dcb.fBinary = TRUE;
  dcb.fOutxCtsFlow = FALSE;
  dcb.fOutxDsrFlow = FALSE;
  dcb.fDtrControl = DTR_CONTROL_ENABLE;
  dcb.fDsrSensitivity = FALSE;
  dcb.fOutX = FALSE;
  dcb.fInX = FALSE;
  dcb.fNull = FALSE;
  dcb.fRtsControl = RTS_CONTROL_ENABLE;
  dcb.fAbortOnError = FALSE;
  if (!::SetCommState(asHandle(handle_), &dcb)) {
    fail(link_error::kSettingsFailed, "Could not set comm state");
    return false;
  }
  return true;
}

bool Win32SerialLink::setReadTimeout(int milliseconds) {
  if (milliseconds == readTimeout_) return true;
  COMMTIMEOUTS t{};
  t.ReadIntervalTimeout = MAXDWORD;
  if (milliseconds > 0) {
    // Return as soon as a byte is there, or after the time with none.
    t.ReadTotalTimeoutMultiplier = MAXDWORD;
    t.ReadTotalTimeoutConstant = static_cast<DWORD>(milliseconds);
  }
  // A write gives up rather than hang on a port that takes nothing.
  t.WriteTotalTimeoutConstant = 2000;
  t.WriteTotalTimeoutMultiplier = 10;
  if (!::SetCommTimeouts(asHandle(handle_), &t)) {
    fail(link_error::kSettingsFailed, "Could not set comm state");
    return false;
  }
  readTimeout_ = milliseconds;
  return true;
}

bool Win32SerialLink::setSettings(const std::string& settings) {
  const std::optional<LineSettings> line = parseLineSettings(settings);
  if (!line) {
    error_ = {link_error::kSettingsFailed, "Invalid property value: \"" + settings + "\""};
    return false;
  }
  line_ = *line;
  return handle_ ? applyLine() : true;
}

std::string Win32SerialLink::settingsText() const {
  if (!handle_) return "";
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (!::GetCommState(asHandle(handle_), &dcb)) return lineSettingsText(line_);
  LineSettings real;
  real.baud = static_cast<int>(dcb.BaudRate);
  real.dataBits = dcb.ByteSize;
  real.parity = dcb.Parity == EVENPARITY    ? 'e'
                : dcb.Parity == ODDPARITY   ? 'o'
                : dcb.Parity == MARKPARITY  ? 'm'
                : dcb.Parity == SPACEPARITY ? 's'
                                            : 'n';
  real.stopBits = dcb.StopBits == TWOSTOPBITS ? "2" : dcb.StopBits == ONE5STOPBITS ? "1.5" : "1";
  return lineSettingsText(real);
}

int Win32SerialLink::bytesWaiting() {
  if (!handle_) return 0;
  DWORD errors = 0;
  COMSTAT status{};
  if (!::ClearCommError(asHandle(handle_), &errors, &status)) return 0;
  return static_cast<int>(status.cbInQue);
}

std::vector<uint8_t> Win32SerialLink::readWithTimeout(int milliseconds) {
  std::vector<uint8_t> out;
  if (!handle_) {
    error_ = {link_error::kPortNotOpen, "The device is not open"};
    return out;
  }
  if (!setReadTimeout(milliseconds)) return out;
  uint8_t buf[512];
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(asHandle(handle_), buf, sizeof buf, &got, nullptr)) {
      fail(link_error::kReadFailed, "Error reading comm device");
      close();  // the capture sees a closed link and reports the error
      return out;
    }
    out.insert(out.end(), buf, buf + got);
    if (got < sizeof buf) break;
  }
  // The rest without waiting: bytes that came while the first were read.
  if (milliseconds > 0 && !out.empty() && bytesWaiting() > 0) {
    std::vector<uint8_t> more = readWithTimeout(0);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

std::vector<uint8_t> Win32SerialLink::readAll() { return readWithTimeout(0); }

std::vector<uint8_t> Win32SerialLink::readFor(int milliseconds) {
  return readWithTimeout(std::max(1, milliseconds));
}

bool Win32SerialLink::write(const std::vector<uint8_t>& bytes) {
  if (!handle_) {
    error_ = {link_error::kPortNotOpen, "The device is not open"};
    return false;
  }
  DWORD written = 0;
  if (!::WriteFile(asHandle(handle_), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
      written != bytes.size()) {
    fail(link_error::kWriteFailed, "Error writing comm device");
    return false;
  }
  // Handed to the device before a close can drop them (the stop bytes).
  ::FlushFileBuffers(asHandle(handle_));
  return true;
}

}  // namespace rotalyx

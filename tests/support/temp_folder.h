#pragma once
// A real temporary folder for tests, made empty and unique, and removed with
// everything in it; with small whole-file readers and writers.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace rotalyx::testing {

// Makes a new empty folder in base (the temporary folder unless told), named
// prefix and random letters (the folder made here, never one that was there
// before).
inline std::filesystem::path makeUniqueFolder(
    const std::string& prefix, const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = prefix;
    for (int i = 0; i < 12; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    std::error_code ec;
    if (std::filesystem::create_directory(base / name, ec)) {
      std::filesystem::permissions(base / name, std::filesystem::perms::owner_all,
                                   ec);  // as mkdtemp makes it
      return base / name;
    }
    if (ec) throw std::runtime_error("cannot make a folder in " + base.string() + ": " + ec.message());
  }
  throw std::runtime_error("no free folder name in " + base.string());
}

class TempFolder {
 public:
  TempFolder() : path_(makeUniqueFolder("rotalyx-test-")) {}
  // In another folder than the temporary one.
  explicit TempFolder(const std::filesystem::path& base) : path_(makeUniqueFolder("rotalyx-test-", base)) {}
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::vector<uint8_t> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void writeAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The names in folder, sorted: what a test expects to be left there.
inline std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
inline std::vector<std::string> namesIn(const TempFolder& folder) { return namesIn(folder.path()); }

}  // namespace rotalyx::testing

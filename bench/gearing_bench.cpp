// Time of a full Apply (voltage calibration with the tire-spin iteration) of
// the oval gearing frame on a realistic motor and track, against one run of
// the recall chain measured in the same run. Every voltage step of Apply
// reloads the record from the data sets file and reruns the chain.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "gearing/oval_gearing.h"
#include "gearing/track_stats.h"
#include "settings/settings.h"
#include "store/data_sets_file.h"
#include "support/quiet_dialogs.h"
#include "support/sample_motors.h"

namespace {

using namespace rotalyx;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Counts the record loads (one per chain run).
class CountingSource : public DataSetSource {
 public:
  explicit CountingSource(DataSetSource& inner) : inner_(inner) {}
  std::vector<DataSetListing> listDataSets() override { return inner_.listDataSets(); }
  bool loadDataSet(int32_t n, TestArrays& a, CurrentDataSetTexts& t) override {
    ++loads;
    return inner_.loadDataSet(n, a, t);
  }
  int loads = 0;

 private:
  DataSetSource& inner_;
};

void writeTrack(const fs::path& file) {
  TrackStats t = testing::ovalOneTrack();
  t.associatedMotor = "Stock motor A";
  t.motorAmpDraw = 5140;
  t.batteryCode = 9;  // 6 cells Ni-Cads, 6.9 V: a long tire-spin iteration
  auto bytes = encodeTrackStats(t);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  fs::path folder = fs::temp_directory_path() / ("gearing_bench_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::string data = (folder / "allData.abc").string();
  for (int i = 0; i < 20; ++i) AppendDataSet(data, testing::motorRecord("Oval One", "Other motor"));
  AppendDataSet(data, testing::motorRecord("Oval One", "Stock motor A"));
  int32_t record = DataSetCount(data);
  FileDataSetSource files(data);

  // Baseline: one reload of the record and one chain run.
  const int chainReps = 2000;
  std::vector<double> chain;
  for (int rep = 0; rep < 5; ++rep) {
    TestArrays a;
    CurrentDataSetTexts t;
    auto t0 = Clock::now();
    for (int i = 0; i < chainReps; ++i) computeDataSetAt(files, record, 5.0 + (i % 200) * 0.01, a, t);
    chain.push_back(std::chrono::duration<double>(Clock::now() - t0).count() / chainReps);
  }
  double chainRun = median(chain);

  std::vector<double> applies;
  int loads = 0, messages = 0;
  std::string voltage, spin;
  for (int rep = 0; rep < 15; ++rep) {
    writeTrack(trackFilePath(folder));
    CountingSource source(files);
    DiskTrackFile tracks(trackFilePath(folder));
    MemorySettingsStore store;
    Settings settings(store);
    testing::QuietDialogs dialogs;
    TestArrays arrays;
    OvalGearingModel model(GearingServices{source, tracks, settings, dialogs, arrays});
    model.open("Oval One", "Stock motor A", record);
    source.loads = 0;
    auto t0 = Clock::now();
    model.apply();
    applies.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    loads = source.loads;
    messages = dialogs.messages;
    voltage = model.form().trackVoltage;
    spin = model.form().tireSpinCaption;
  }
  fs::remove_all(folder);

  double apply = median(applies);
  std::printf("gearing bench: full Apply on a 30000 rpm motor, 150 ft x 40 laps in 240 s, 6.9 V pack\n");
  std::printf("  found voltage %s, %s, %d record loads + chain runs, %d messages\n", voltage.c_str(),
              spin.c_str(), loads, messages);
  std::printf("  baseline: one record load + recall chain  %10.1f us\n", chainRun * 1e6);
  std::printf("  full Apply (median of %zu)                %10.2f ms  (%.0f x baseline)\n", applies.size(),
              apply * 1e3, apply / chainRun);
  std::printf("  target <= 200 ms: %s\n", apply <= 0.2 ? "met" : "NOT met");
  return apply <= 0.2 ? 0 : 1;
}

#pragma once
// What the fuzz targets share: a scratch folder of their own for the
// targets that must go through real files, and the calculation a data set
// goes through once it is loaded, as every window and command runs it.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "analysis/clipboard_text.h"
#include "analysis/page_views.h"
#include "analysis/surface.h"
#include "analysis/text_metrics.h"
#include "calc/chains.h"
#include "calc/results.h"
#include "store/data_set_load.h"

namespace rotalyx::fuzz {

// One folder per process, in memory when /dev/shm is there; removed at exit.
inline const std::filesystem::path& scratch() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "rotalyx-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    static std::filesystem::path kept = pattern;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(kept, ec);
    });
    return std::filesystem::path(pattern);
  }();
  return folder;
}

inline std::string writeScratch(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = (scratch() / name).string();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

// A stored data set through the recall chain, the results, the sheets and
// the clipboard text, at a voltage and torque unit taken from the input.
inline void calculateRecord(const DataSetRecord& record, uint8_t choice) {
  TestArrays a;
  a.dataVoltage = 3.0 + (choice % 18) * 0.25;
  CurrentDataSetTexts texts;
  LoadDataSet(record, a, texts);
  RunRecallChain(a);
  const TorqueUnit unit = (choice & 0x80) ? TorqueUnit::Nmm : TorqueUnit::Grams;
  (void)ShowResults(a, unit);
  (void)ComputeSheetValues(a);
  (void)ClipboardText(a, texts.currentShortDescription, unit);
  // The pages the analysis window draws from it.
  static const FixedTextMetrics metrics;
  Surface surface(metrics);
  PageContext context;
  context.shortDescription = texts.currentShortDescription;
  context.torqueUnit = unit;
  context.dateTime = "12/24/2026 - 08:00:00 AM";
  (void)DrawView(static_cast<PageView>(1 + choice % 3), surface, context, a);
  TestArrays compared;
  compared.dataVoltage = a.dataVoltage;
  LoadDataSet(record, compared, texts);
  RunCompareChain(compared);
}

}  // namespace rotalyx::fuzz

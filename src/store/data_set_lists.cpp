#include "store/data_set_lists.h"

#include <unordered_set>

#include "base/numeric.h"
#include "base/text_field.h"
#include "store/data_sets_file.h"
#include "store/store_messages.h"

namespace rotalyx {

std::vector<std::string> DataSetTrackNames(const std::string& dataSetsPath) {
  using namespace record_layout;
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  DataSetsFile file = OpenDataSetsFile(dataSetsPath, FileAccess::Read);
  int32_t count = DataSetCount(file);
  for (int32_t i = 1; i <= count; ++i) {
    RecordBytes bytes = ReadDataSetBytes(file, i);
    std::string name = CleanTrackName(decodeTextField(bytes.data() + kTrackName, kTrackNameWidth));
    if (name.empty()) continue;
    if (seen.insert(name).second) names.push_back(std::move(name));
  }
  return names;
}

std::vector<DataSetLine> FilterDataSetLines(const std::string& dataSetsPath, std::string_view trackName) {
  using namespace record_layout;
  std::vector<DataSetLine> lines;
  const bool all = trackName == store_text::kAllTracks;
  DataSetsFile file = OpenDataSetsFile(dataSetsPath, FileAccess::Read);
  for (int32_t i = DataSetCount(file); i >= 1; --i) {
    RecordBytes bytes = ReadDataSetBytes(file, i);
    if (!all && trimSpaces(decodeTextField(bytes.data() + kTrackName, kTrackNameWidth)) != trackName)
      continue;
    lines.push_back({i, decodeTextField(bytes.data() + kShortDescription, kShortDescriptionWidth)});
  }
  return lines;
}

}  // namespace rotalyx

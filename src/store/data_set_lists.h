#pragma once
// What the data set list reads from the file each time it is shown: the
// track filter's names and the lines of the list, newest first. Nothing is
// cached; every call reads every record again.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rotalyx {

// Every distinct track name (CleanTrackName) in file order; an empty name is
// never listed. "All Tracks" is not included: the filter adds it.
std::vector<std::string> DataSetTrackNames(const std::string& dataSetsPath);

struct DataSetLine {
  int32_t recordNumber = 0;
  std::string shortDescription;  // all 120 characters, untrimmed
};

// Visits the list lines for one track, newest first, without keeping them:
// the text is decoded into one reused buffer, valid during the call.
void ForEachDataSetLine(
    const std::string& dataSetsPath, std::string_view trackName,
    const std::function<void(int32_t recordNumber, const std::string& shortDescription)>& visit);

// The list lines for one track, newest first. "All Tracks" lists every
// record; any other name lists the records whose stored track name, trimmed
// (not cut at a NUL), equals it.
std::vector<DataSetLine> FilterDataSetLines(const std::string& dataSetsPath, std::string_view trackName);

}  // namespace rotalyx

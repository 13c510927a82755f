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

// One line of the list, a view into the DataSetLines that hold it.
struct DataSetLine {
  int32_t recordNumber = 0;
  std::string_view shortDescription;  // all 120 characters, untrimmed
};

// The lines of the list, kept in one text buffer (not one string per line),
// so a list of 100,000 records costs two allocations that grow, not 100,000.
class DataSetLines {
 public:
  std::size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  DataSetLine operator[](std::size_t k) const {
    return {records_[k], std::string_view(text_).substr(starts_[k], starts_[k + 1] - starts_[k])};
  }
  void reserve(std::size_t lines, std::size_t textBytes);
  void add(int32_t recordNumber, std::string_view shortDescription);

 private:
  std::vector<int32_t> records_;
  std::vector<std::size_t> starts_{0};  // line k is text_[starts_[k], starts_[k + 1])
  std::string text_;
};

// Visits the list lines for one track, newest first, without keeping them:
// the text is decoded into one reused buffer, valid during the call.
void ForEachDataSetLine(
    const std::string& dataSetsPath, std::string_view trackName,
    const std::function<void(int32_t recordNumber, const std::string& shortDescription)>& visit);

// The list lines for one track, newest first. "All Tracks" lists every
// record; any other name lists the records whose cleaned track name
// (CleanTrackName) equals it, so a data set converted from an old file, whose
// name holds a NUL, is listed under the filter entry made from that name.
DataSetLines FilterDataSetLines(const std::string& dataSetsPath, std::string_view trackName);

// What the data set list shows when it opens, read in one pass over the file:
// the filter's track names (as DataSetTrackNames) and the lines for one track
// (as FilterDataSetLines, without the trailing spaces that pad the field)
// but in file order, oldest first: the list shows them from the end.
struct DataSetListContents {
  std::vector<std::string> trackNames;
  DataSetLines lines;
};
DataSetListContents ReadDataSetListContents(const std::string& dataSetsPath, std::string_view trackName);

}  // namespace rotalyx

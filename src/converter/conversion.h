#pragma once
// One conversion pass: every file of the list, in order, appended to the
// data sets file as one data set each.
//
// A DOS file is read and checked whole before anything is written. In an
// unchecked pass ("Selected Files Only" off) a file already carrying the
// converted mark is skipped; any other is marked "in progress", appended
// (and flushed), and only then marked converted. A pass stopped at any
// point can be run again: a file found in progress is added only when its
// data set is not already on file, so every file goes in exactly once. A
// record that would not load (a number that is not finite, no test at all)
// is never appended. A checked pass adds the selected files, marked or not, and never
// writes them. Transfer files are never written. One bad file does not end
// the pass: it is skipped and named in the report, and nothing that failed
// counts as added.

#include <cstdint>
#include <string>
#include <vector>

#include "base/dialogs.h"
#include "converter/converter_paths.h"

namespace rotalyx {

struct ConverterEntry {
  std::string path;
  bool selected = false;
};

struct ConversionOptions {
  bool selectedOnly = false;  // "Selected Files Only" checked
  std::string date;           // for the long description and the message
  std::string time;
};

struct AddedFile {
  std::string file;  // the entry's path
  ConverterFileKind kind = ConverterFileKind::Dos;
  int32_t record = 0;
};

enum class SkipKind { NotSelected, AlreadyConverted, OtherExtension, Problem };

struct SkippedFile {
  std::string file;
  SkipKind kind = SkipKind::Problem;
  std::string reason;
};

// A file that needs the user's attention: one that was skipped for a fault,
// or one that was added but could not be marked.
struct FileProblem {
  std::string file;
  std::string reason;
};

struct ConversionResult {
  std::vector<AddedFile> added;
  std::vector<SkippedFile> skipped;
  std::vector<FileProblem> problems;
  bool markedFilesSkipped = false;
  bool anythingAdded = false;
  // The count the data sets file holds after the pass, as the store reads
  // it (the main program may have appended meanwhile); -1 when it could not
  // be read.
  int32_t recordsOnFile = -1;
  Message message;
};

// Runs the pass. tracks is the window's track list: the clean track name of
// every added data set that is not empty and not yet listed is added to it.
ConversionResult RunConversion(const std::string& dataSetsPath, const std::vector<ConverterEntry>& entries,
                               const ConversionOptions& options, std::vector<std::string>& tracks);

// The message after a pass, from what happened: the "previously" text when
// marked files were skipped (followed by the "NO DOS Data files" line when
// nothing was added), else the "NO DOS Data files" line when nothing was
// added, else the selected-files text in a checked pass, else the
// "converted on <date> @ <time>" text; then the files that need a look.
Message ConversionMessage(const ConversionResult& result, const ConversionOptions& options);

// What the window shows at start-up: the records on file and the distinct
// clean track names, in file order. Reading never creates the file.
struct DataSetsSummary {
  int32_t recordsOnFile = 0;
  std::vector<std::string> tracks;
};
// Throws StoreError when the file is there but cannot be read.
DataSetsSummary ReadDataSetsSummary(const std::string& dataSetsPath);

// Today's date and the time now, as the long description writes them
// ("12/24/2026", "07:49:15 AM").
std::string CurrentDateText();
std::string CurrentTimeText();

}  // namespace rotalyx

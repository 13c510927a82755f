#pragma once
// Transfer files (".dyx"): one data set carried out of a data sets file, to
// be appended again by the converter here or on another computer. A
// transfer file is exactly one record of 2048 bytes, the stored bytes
// unchanged.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/protected_output.h"

namespace rotalyx {

// The file name the save dialog proposes for the selected list line: the
// line trimmed ("Data Transfer File" when empty), trailing periods removed,
// then every one of  $ < > [ ] { } ( ) : ; = ^ | * ! / \ % ? , ' @ "  and
// every control character (0-31, 127) removed wherever it stands, and
// leading periods removed (a name never names a folder or hides itself).
// Inner periods and spaces stay. A name that comes out empty is "Data
// Transfer File" too.
std::string ProposedTransferFileName(std::string_view selectedLine);

// The name with ".dyx" added unless it already ends in it (in any case): a
// name with an inner period ("v1.2 test") gets it too, or the converter
// would not see the file.
std::string WithTransferSuffix(std::string_view fileName);

// The file an export given a name (not a path) writes: `name` inside
// `folder`, with the suffix rule. Throws StoreError for a name that would
// leave the folder (holds a slash, or is "." or "..") or is empty.
std::string TransferFileIn(const std::string& folder, std::string_view name);

// The program folder followed by "File_Transfer".
std::string TransferFolderPath(const std::string& programFolder);
// Makes sure the program folder holds a folder named exactly
// "File_Transfer", creating it when missing; returns its path. Throws
// StoreError when it cannot be created.
std::string EnsureTransferFolder(const std::string& programFolder);

// Writes record n of the data sets file to outPath as a transfer file. The
// result is always exactly one record: an existing longer file is cut to
// 2048 bytes, since the converter reads only the first record and the rest
// would be left-over bytes of some other file. The file is written whole or
// not at all (an existing one stays as it was on failure). Writing over the
// data sets file, the track file beside it, any file in `alsoProtected` or
// any other data sets or track file is refused before anything is read.
// Throws StoreError.
void ExportDataSet(const std::string& dataSetsPath, int32_t n, const std::string& outPath,
                   const std::vector<ProtectedFile>& alsoProtected = {});

}  // namespace rotalyx

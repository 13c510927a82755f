#pragma once
// Arguments shared by the commands that draw or copy a data set's pages
// (pages, clipboard): DATAFILE N with the data voltage, torque unit, the
// user's name and the battery of the header line.

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "analysis/page_context.h"
#include "calc/test_arrays.h"
#include "cli/command.h"

namespace rotalyx::cli {

struct PageArgs {
  std::string path;
  int32_t record = 0;
  double voltage = 5.0;
  PageContext context;
  // Options of the command itself ("--view" -> "time"), checked by the caller.
  std::map<std::string, std::string> extra;
  // The command's own flags that were given.
  std::set<std::string> flags;
};

// Parses DATAFILE N [--voltage V] [--torque grams|Nmm] [--user NAME]
// [--cells 4|6] [--battery Ni-Cd|Ni-MH] plus the options named in
// `extraOptions` (each with a value) and the flags named in `extraFlags`.
// Checks the file and the record number.
PageArgs ParsePageArgs(const Args& args, const std::vector<std::string>& extraOptions,
                       const std::vector<std::string>& extraFlags = {});

// Loads the record and runs the recall chain at the voltage; the context
// gets the data set's short description and the current date and time.
TestArrays LoadPageData(PageArgs& args);

}  // namespace rotalyx::cli

// rotalyx-data delete DATAFILE N: the Files tab's delete of record N (later
// records move down by one).
#include <ostream>

#include "cli/command.h"
#include "cli/store_args.h"
#include "store/data_sets_file.h"

namespace rotalyx::cli {
namespace {

int runDelete(const Args& args, std::ostream& out, std::ostream&) {
  if (args.size() != 2) throw UsageError{"expects DATAFILE N"};
  const std::string& path = args[0];
  int32_t n = requireRecordNumber(args[1], requireDataSetsFile(path), path);
  try {
    DeleteDataSet(path, n);
  } catch (const StoreError& e) {
    throw UsageError{e.what()};
  }
  const int32_t left = DataSetCount(path);
  out << "Record " << n << " deleted; " << path << " holds " << left
      << (left == 1 ? " record.\n" : " records.\n");
  return 0;
}

const Registrar deleteCommand{
    "delete", "DATAFILE N   deletes record N, as the Files tab does", runDelete,
    "Deletes record N of DATAFILE as the Files tab does: every other record is copied, in\n"
    "order, to a temporary copy beside the file, which is flushed to disk and renamed over\n"
    "it in one step, under the data sets file's lock. Later records move down by one."};

}  // namespace
}  // namespace rotalyx::cli

#pragma once
// "Motor Constants" of the compared sets: each set's speed constant, circuit
// resistance and no-load current with their standard uncertainties, fitted
// as the analysis window fits a recalled data set (from its stored speed
// polynomial and current curve), and each set's change from a reference set,
// marked where it is more than twice the two sets' combined uncertainty:
// a change that is the motor, not the noise of one run.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compare/compare_sets.h"
#include "motor/motor_fit.h"

namespace rotalyx {

// The fit of one compared set, with its own flywheel; `options` gives the
// supply (its flywheel is replaced by the set's).
motor::MotorFit fitCompareSet(const CompareSet& set, motor::FitOptions options);

// Whether a change from b to a is more than twice the combined standard
// uncertainty sqrt(sa^2 + sb^2).
bool changeIsReal(double a, double sa, double b, double sb);

struct ConstantMarks {
  bool kv = false, resistance = false, noLoadCurrent = false;
};

struct ConstantsRow {
  int32_t record = 0;
  std::string name;
  bool ok = false;
  std::string refusal;           // why the fit refused the set, when !ok
  motor::MotorConstants value;   // the fitted constants
  motor::MotorConstants sigma;   // one standard deviation each
  bool reference = false;        // the set the others are told from
  bool hasChange = false;        // both this set and the reference were fitted
  motor::MotorConstants change;  // this set less the reference
  ConstantMarks marks;           // the changes that are real
};

// One row per set, in order; `reference` is a 0-based set index (the first
// set, or the picked one). `fits` has one fit per set.
std::vector<ConstantsRow> compareConstants(const std::vector<CompareSet>& sets,
                                           const std::vector<motor::MotorFit>& fits, int reference);

// The cells of the constants table, one row per set: the name, then each
// constant "value +/- sigma" and its change from the reference (with " *"
// where it is real); the reference's change cells read "reference".
std::vector<std::string> constantsHeads();
std::vector<std::vector<std::string>> constantsCells(const std::vector<ConstantsRow>& rows);

// The table as plain text in columns, with a line saying what the mark means
// (the command line's --constants).
std::string constantsText(const std::vector<ConstantsRow>& rows);

}  // namespace rotalyx

#include "compare/compare_constants.h"

#include <algorithm>
#include <cmath>

#include "analysis/text_metrics.h"
#include "compare/compare_messages.h"
#include "motor/decimal.h"
#include "motor/motor_view.h"

namespace rotalyx {

namespace ct = compare_text;

motor::MotorFit fitCompareSet(const CompareSet& set, motor::FitOptions options) {
  // A recalled data set as the analysis window has it after the chain: its
  // speed polynomial and its reference current curve.
  TestArrays a;
  a.liveRun = false;
  a.sampleCount = set.sampleCount;
  a.rpmCoefficients = set.rpmCoefficients;
  a.ampsCurve = set.ampsReference;
  a.ampsCurveRef = set.ampsReference;
  a.flywheelFactor = set.flywheelFactor;
  options.flywheelGcm2 = set.flywheelFactor;
  return motor::fitLoadedTest(a, options);
}

bool changeIsReal(double a, double sa, double b, double sb) {
  const double combined = std::sqrt(sa * sa + sb * sb);
  return std::isfinite(a - b) && std::isfinite(combined) && std::abs(a - b) > 2 * combined;
}

std::vector<ConstantsRow> compareConstants(const std::vector<CompareSet>& sets,
                                           const std::vector<motor::MotorFit>& fits, int reference) {
  std::vector<ConstantsRow> rows;
  const auto n = std::min(sets.size(), fits.size());
  const motor::MotorFit* ref = reference >= 0 && static_cast<std::size_t>(reference) < n
                                   ? &fits[static_cast<std::size_t>(reference)]
                                   : nullptr;
  for (std::size_t i = 0; i < n; ++i) {
    const motor::MotorFit& fit = fits[i];
    ConstantsRow row;
    row.record = sets[i].recordNumber;
    row.name = sets[i].name;
    row.ok = fit.ok;
    row.refusal = fit.refusal;
    row.reference = static_cast<int>(i) == reference;
    if (fit.ok) {
      row.value = fit.constants;
      row.sigma = fit.sigma;
    }
    if (fit.ok && ref && ref->ok && !row.reference) {
      const motor::MotorConstants &c = fit.constants, &s = fit.sigma, &rc = ref->constants, &rs = ref->sigma;
      row.hasChange = true;
      row.change = {c.kv - rc.kv, c.resistance - rc.resistance, c.noLoadCurrent - rc.noLoadCurrent};
      row.marks.kv = changeIsReal(c.kv, s.kv, rc.kv, rs.kv);
      row.marks.resistance = changeIsReal(c.resistance, s.resistance, rc.resistance, rs.resistance);
      row.marks.noLoadCurrent =
          changeIsReal(c.noLoadCurrent, s.noLoadCurrent, rc.noLoadCurrent, rs.noLoadCurrent);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

namespace {

std::string withSigma(double value, double sigma, int decimals) {
  return motor::fixed(value, decimals) + ct::kPlusMinus + motor::fixed(sigma, decimals);
}

std::string signedChange(double change, int decimals, bool real) {
  std::string text = motor::fixed(change, decimals);
  if (text[0] != '-' && text.find_first_not_of("0.") != std::string::npos) text = "+" + text;
  return real ? text + ct::kRealMark : text;
}

}  // namespace

std::vector<std::string> constantsHeads() {
  return {ct::kConstantsName,   ct::kConstantsKv,     ct::kConstantsChange, ct::kConstantsResistance,
          ct::kConstantsChange, ct::kConstantsNoLoad, ct::kConstantsChange};
}

std::vector<std::vector<std::string>> constantsCells(const std::vector<ConstantsRow>& rows) {
  std::vector<std::vector<std::string>> cells;
  for (const ConstantsRow& r : rows) {
    std::vector<std::string> c{r.name};
    if (!r.ok) {
      c.push_back(ct::kConstantsRefused + r.refusal);
      c.resize(7);
      cells.push_back(std::move(c));
      continue;
    }
    auto change = [&](double v, int decimals, bool real) {
      return r.reference   ? std::string(ct::kConstantsReference)
             : r.hasChange ? signedChange(v, decimals, real)
                           : std::string();
    };
    c.push_back(withSigma(r.value.kv, r.sigma.kv, 0));
    c.push_back(change(r.change.kv, 0, r.marks.kv));
    c.push_back(withSigma(r.value.resistance, r.sigma.resistance, 5));
    c.push_back(change(r.change.resistance, 5, r.marks.resistance));
    c.push_back(withSigma(r.value.noLoadCurrent, r.sigma.noLoadCurrent, 2));
    c.push_back(change(r.change.noLoadCurrent, 2, r.marks.noLoadCurrent));
    cells.push_back(std::move(c));
  }
  return cells;
}

std::string constantsText(const std::vector<ConstantsRow>& rows) {
  std::vector<std::vector<std::string>> table{constantsHeads()};
  for (auto& row : constantsCells(rows)) table.push_back(std::move(row));
  std::vector<std::size_t> widths(table[0].size(), 0);
  // A refusal's text runs on past the columns: it is not measured.
  for (std::size_t r = 0; r < table.size(); ++r)
    for (std::size_t c = 0; c < table[r].size(); ++c)
      if (r == 0 || r - 1 >= rows.size() || rows[r - 1].ok || c == 0)
        widths[c] = std::max(widths[c], utf8Length(table[r][c]));
  std::string text;
  for (std::size_t r = 0; r < table.size(); ++r) {
    std::string line;
    for (std::size_t c = 0; c < table[r].size(); ++c) {
      const std::string& cell = table[r][c];
      const std::size_t pad = widths[c] > utf8Length(cell) ? widths[c] - utf8Length(cell) : 0;
      if (c > 0) line += "  ";
      // Names to the left, numbers to the right.
      line += c == 0 ? cell + std::string(pad, ' ') : std::string(pad, ' ') + cell;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + "\n";
  }
  text += ct::kRealMarkNote;
  text += "\n";
  return text;
}

}  // namespace rotalyx

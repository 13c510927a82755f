// rotalyx-data motor: the motor's constants (Kv, circuit resistance, no-load
// current) fitted to a captured run's sample pairs, with the model's figures
// at a voltage. As text: the Motor Constants view beside the measured
// curves; as JSON: the numbers. A fit that is refused exits 3 with its reason.
#include <ostream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/option_values.h"
#include "cli/pairs_file.h"
#include "cli/run_report.h"
#include "cli/supply_args.h"
#include "motor/motor_fit.h"
#include "motor/motor_view.h"

namespace rotalyx::cli {

namespace {

nlohmann::json fitJson(const motor::MotorFit& f, double voltage) {
  const motor::FiguresWithSigma m = motor::figuresWithSigma(f, voltage);
  nlohmann::json j;
  j["kv"] = number9(f.constants.kv);
  j["resistance"] = number9(f.constants.resistance);
  j["noLoadCurrent"] = number9(f.constants.noLoadCurrent);
  j["supplyVoltage"] = number9(f.supply);
  j["supplyFitted"] = f.supplyMode == motor::SupplyMode::Fitted;
  j["uncertainty"] = {{"kv", number9(f.sigma.kv)},
                      {"resistance", number9(f.sigma.resistance)},
                      {"noLoadCurrent", number9(f.sigma.noLoadCurrent)},
                      {"supplyVoltage", number9(f.supplySigma)}};
  j["rpmResidual"] = number9(f.rpmResidual);
  j["ampsResidual"] = number9(f.ampsResidual);
  j["timeConstant"] = number9(f.timeConstant);
  j["spikePairs"] = f.spikePairs;
  j["model"] = {{"voltage", number9(voltage)},
                {"maxPower", number9(m.maxPower.value)},
                {"rpmAtMaxPower", number9(m.rpmAtMaxPower.value)},
                {"topSpeed", number9(m.topSpeed.value)},
                {"maxEfficiency", number9(m.maxEfficiency.value)},
                {"rpmAtMaxEfficiency", number9(m.rpmAtMaxEfficiency.value)},
                {"uncertainty",
                 {{"maxPower", number9(m.maxPower.sigma)},
                  {"topSpeed", number9(m.topSpeed.sigma)},
                  {"maxEfficiency", number9(m.maxEfficiency.sigma)}}}};
  return j;
}

int runMotor(const Args& args, std::ostream& out, std::ostream& err) {
  const ParsedArgs parsed =
      parseArgs(args, {"--flywheel", "--voltage", "--supply"}, {"--fit-supply", "--json"});
  if (parsed.positional.empty()) throw UsageError{"missing PAIRS_FILE"};
  if (parsed.positional.size() > 1)
    throw UsageError{"only one PAIRS_FILE, got \"" + parsed.positional[0] + "\" and \"" +
                     parsed.positional[1] + "\""};
  const float flywheel = parsed.aluminumFlywheel() ? kAluminumFlywheel : kSteelFlywheel;
  const double voltage = parsed.voltage();
  const motor::FitOptions options =
      supplyFitOptions(flywheel, parsed.value("--supply"), parsed.has("--fit-supply"));
  const bool json = parsed.has("--json");

  const std::vector<Pair> pairs = readPairs(parsed.positional[0]);
  std::vector<motor::RawPair> raw;
  for (const Pair& p : pairs) raw.push_back({p.rpm, p.amps});
  const motor::MotorFit fit = motor::fitPairs(raw, options);
  if (!fit.ok) {
    if (json) printJson(out, nlohmann::json{{"refusal", fit.refusal}});
    err << "rotalyx-data motor: refused: " << fit.refusal << "\n";
    return 3;
  }
  if (json) {
    printJson(out, fitJson(fit, voltage));
    return 0;
  }
  // The program's curves of the same pairs, as `raw` calculates them.
  const TestArrays a = motor::programCurves(raw, flywheel, voltage);
  for (const std::string& line : motor::motorConstantsLines(fit, a, voltage)) out << line << "\n";
  return 0;
}

const Registrar motorCommand{
    "motor",
    "PAIRS_FILE [--flywheel aluminum|steel] [--voltage V] [--supply V | --fit-supply] [--json]   the "
    "motor's constants fitted to a captured run",
    runMotor,
    "Fits the motor's constants (Kv, circuit resistance, no-load current) to the sample\n"
    "pairs of PAIRS_FILE (the raw input format) and prints the Motor Constants view beside\n"
    "the curves the program calculates from the same pairs, with the model's figures at\n"
    "--voltage (--json: the numbers). --supply gives the measured supply in volts (3.00 to\n"
    "7.25); --fit-supply fits it too. A fit that is refused exits 3 with its reason."};

}  // namespace

}  // namespace rotalyx::cli

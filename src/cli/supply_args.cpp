#include "cli/supply_args.h"

#include "cli/command.h"
#include "cli/option_values.h"

namespace rotalyx::cli {

motor::FitOptions supplyFitOptions(float flywheel, const std::string* supply, bool fitSupply) {
  if (supply && fitSupply)
    throw UsageError{"--supply and --fit-supply: give the measured supply or have it fitted, not both"};
  motor::FitOptions options{flywheel};
  if (supply) {
    options.supplyMode = motor::SupplyMode::Given;
    if (!parseDecimal(*supply, options.supply) || !motor::isSupplyInRange(options.supply))
      throw UsageError{"--supply must be the measured supply in volts, from 3.00 to 7.25, not \"" + *supply +
                       "\""};
  } else if (fitSupply) {
    options.supplyMode = motor::SupplyMode::Fitted;
  }
  return options;
}

}  // namespace rotalyx::cli

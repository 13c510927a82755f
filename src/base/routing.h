#pragma once
// The routing values that hand control between the program's windows: what
// the router shows next (routeTarget) and what the opening screen must do
// first (nextAction). Set by the test run, the results and the data set list;
// the main window's router takes and clears them.

#include <string>

namespace rotalyx {

enum class RouteTarget { None, OpeningScreen, ShowMotorDataMenu };
enum class NextAction { None, SetPort };

// "openingScreen", "showMotorDataMenu", "".
inline std::string routeTargetName(RouteTarget t) {
  switch (t) {
    case RouteTarget::OpeningScreen:
      return "openingScreen";
    case RouteTarget::ShowMotorDataMenu:
      return "showMotorDataMenu";
    case RouteTarget::None:
      break;
  }
  return "";
}

struct Routing {
  RouteTarget routeTarget = RouteTarget::None;
  NextAction nextAction = NextAction::None;

  // The router's read: the target, cleared.
  RouteTarget takeRouteTarget() {
    const RouteTarget t = routeTarget;
    routeTarget = RouteTarget::None;
    return t;
  }
};

}  // namespace rotalyx

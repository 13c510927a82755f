#pragma once
// The comparison window's state and actions, without the window: the
// compared sets, the overall maxima, the graph shown, the picked set, the
// sticks, the numerical table and the Tracks menu. It draws the picture as a
// PageDocument the window paints one to one.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/surface.h"
#include "base/dialogs.h"
#include "calc/units.h"
#include "compare/compare_constants.h"
#include "compare/compare_graphs.h"
#include "compare/compare_sets.h"
#include "compare/track_menu.h"

namespace rotalyx {

struct CompareOptions {
  double voltage = 5;  // the data voltage the sets are computed at
  TorqueUnit torqueUnit = TorqueUnit::Grams;
  int32_t ampPoint = 26;    // "Compare Screen Amp Point Setting"
  bool powerFirst = true;   // the usher button's first graph
  bool colourEach = false;  // "Colour Each Data Set"
  motor::FitOptions fit;    // the supply the motor constants are fitted at
};

struct OpenOutcome {
  std::vector<Message> messages;  // to show, in order
  bool closeWindow = false;       // nothing is left to compare
};

enum class PressKind { None, TableToggled, Picked, Stick };

class CompareModel {
 public:
  CompareModel(const TextMetrics& metrics, CompareOptions options);

  // The picture's size in twips; redraws what is shown at the new size.
  void setPictureSize(double width, double height);
  double pictureWidth() const { return width_; }
  double pictureHeight() const { return height_; }

  // showMultiData: loads and computes the records and draws the first graph
  // (or refuses when a set is too strong for the power scale).
  OpenOutcome open(DataSetSource& source, const std::vector<int32_t>& records);
  // The same with sets already computed.
  OpenOutcome openSets(std::vector<CompareSet> sets);

  // Views menu. The power graph refuses, leaving the picture as it is, when
  // a set's power is over the scale.
  std::optional<Message> showPowerGraph();
  void showAmpsRpmGraph();
  // Redraws the current graph without its sticks.
  void eraseSticks();
  // "Colour Each Data Set": redraws what is shown in the new colours.
  void setColourEach(bool on);

  // The motor constants of the sets (fitted once, when first asked for) and
  // their changes from the picked set, or from the first without a pick.
  const std::vector<motor::MotorFit>& fits() const;
  std::vector<ConstantsRow> constants() const;
  int constantsReference() const { return picked_.value_or(0); }

  // A mouse press on the picture: any button but the left one toggles the
  // table; the left one picks the set of a legend row or puts a stick in
  // the graph.
  PressKind press(double x, double y, bool leftButton);
  // The tooltip for the mouse at (x, y): the set's whole name after one
  // space over its legend row, else empty. Draws nothing.
  std::string tooltipAt(double x, double y) const;

  // The numerical table: shown or not, and its text (built once).
  void toggleTable();
  bool tableShown() const { return tableShown_; }
  bool tableBuilt() const { return tableBuilt_; }
  const std::string& tableText() const { return tableText_; }
  // The text as it would be built now (the command line's table).
  std::string buildTable() const;

  // Tracks menu.
  void buildTracks(const std::vector<TrackStats>& tracksOnFile);
  const std::vector<TrackMenuItem>& trackItems() const { return tracks_; }

  const PageDocument& document() const { return surface_.document(); }
  const std::vector<CompareSet>& sets() const { return sets_; }
  double overallMaxPower() const { return overallMaxPower_; }
  double overallMaxRpm() const { return overallMaxRpm_; }
  bool drawn() const { return drawn_; }
  CompareGraph currentGraph() const { return graph_; }
  std::optional<int> picked() const { return picked_; }  // 0-based set index
  const std::vector<double>& sticks() const { return sticks_; }
  const std::vector<LegendRow>& legendRows() const { return rows_; }
  const CompareScales& scales() const { return scales_; }
  const CompareOptions& options() const { return options_; }
  bool tooStrong() const;

  // The number of redraws so far (frame and curves), and of overlay-only
  // redraws (sticks and the pick marker).
  int fullRedraws() const { return fullRedraws_; }
  int overlayRedraws() const { return overlayRedraws_; }

 private:
  void redraw();
  void redrawOverlay();
  void drawOverlay();
  Message refusal() const;

  const TextMetrics& metrics_;
  Surface surface_;
  CompareOptions options_;
  double width_ = kReferencePictureWidth, height_ = 9090;
  std::vector<CompareSet> sets_;
  double overallMaxPower_ = 0, overallMaxRpm_ = 0;
  bool drawn_ = false;
  CompareGraph graph_ = CompareGraph::Power;
  std::optional<int> picked_;
  std::vector<double> sticks_;
  std::vector<LegendRow> rows_;
  CompareScales scales_;
  bool tableShown_ = false, tableBuilt_ = false;
  std::string tableText_;
  std::vector<TrackMenuItem> tracks_;
  mutable std::optional<std::vector<motor::MotorFit>> fits_;
  int fullRedraws_ = 0, overlayRedraws_ = 0;
};

// The one message naming every record left out: those no longer in the file
// and those with nothing to compare, each with its reason, and whether any
// set is left. None when nothing was left out.
std::optional<Message> leftOutMessage(const LoadedSets& loaded);

}  // namespace rotalyx

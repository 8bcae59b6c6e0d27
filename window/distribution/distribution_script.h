// The export "Python script": a short matplotlib script and the table of
// the curves it reads, which together redraw the window's plots, so that a
// figure can be restyled for a journal.
#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "window/distribution/distribution_charts.h"

namespace veltrano {

// The figure as the window draws it now.
struct ScriptFigure {
  QString caption;
  DistributionCurves curves;
  bool shareBeyond = false;  // the lower plot: the share beyond, or within
  std::optional<double> cone;
  std::vector<double> apertureEdges;
};

// The table the script at `scriptPath` reads: beside it, with the same name
// and ".tsv" (or "-curves.tsv" where the script itself ends so).
QString ScriptTablePath(const QString& scriptPath);

// Writes the table of `figure`'s curves (one row an x; "nan" where a curve
// has no value) and the script, which draws the figure into the file named
// on its command line, or into a PDF of its own name. Returns the reason of
// a failure, or an empty string when both files are written.
QString WritePythonScript(const ScriptFigure& figure, const QString& scriptPath);

}  // namespace veltrano

// The window's exports: its picture as PNG or SVG with a caption, and the
// table as the batch program prints it.
//
// Every file is written through QSaveFile: a failed write leaves the file
// that stood there whole. Each function returns the reason of a failure
// (QSaveFile's errorString()), or an empty string when the file is written.
#pragma once

#include <QRect>
#include <QString>

#include <optional>

#include "scattering/distribution/detector.h"
#include "scattering/distribution/distribution_source.h"

class QWidget;

namespace veltrano {

// The part `shown` (in the widget's coordinates) of `picture` drawn anew at
// `dotsPerInch` for a print `widthMm` wide, on white, with a margin all
// round and `caption` below it; the resolution is recorded in the file.
QString WritePng(QWidget& picture, const QRect& shown, const QString& caption, double widthMm,
                 int dotsPerInch, const QString& path);
// The part `shown` of `picture` as vector graphics (lines and text) on
// white, `caption` below it and as the drawing's title, for a print
// `widthMm` wide.
QString WriteSvg(QWidget& picture, const QRect& shown, const QString& caption, double widthMm,
                 const QString& path);
// `preamble` (lines each starting with "# "), then the block
// `veltrano-batch --distribution` prints for one input line that gives
// `source` (with `--detector` where a detector is given): the "# format 2" and "# line 1: ..."
// line, the header and the rows. With a detector and the foil's geometric
// thickness (metres), the detector line ends with σx, as the batch program's
// does for a foil named with --targets.
QString WriteTsv(const QString& preamble, const DistributionSource& source,
                 const std::optional<Detector>& detector, const QString& path,
                 std::optional<double> foilThicknessMetres = std::nullopt);

}  // namespace veltrano

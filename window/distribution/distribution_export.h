// The window's exports: its picture as PNG or SVG, and the table as the
// batch program prints it.
#pragma once

#include <QString>

#include "scattering/distribution/distribution_block.h"

class QWidget;

namespace veltrano {

// Each returns false, with nothing or a partial file left, when the file
// cannot be written.

// `picture` as it is on the screen, pixel for pixel.
bool WritePng(QWidget& picture, const QString& path);
// `picture` drawn as vector graphics (lines and text), titled `title`.
bool WriteSvg(QWidget& picture, const QString& title, const QString& path);
// The block `veltrano-batch --distribution` prints for one input line that
// gives `source`: the "# line 1: ..." line, the header and the rows.
bool WriteTsv(const DistributionSource& source, const QString& path);

}  // namespace veltrano

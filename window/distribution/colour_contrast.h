// Colours that read on what they are drawn on.
#pragma once

#include <QColor>

namespace veltrano {

// The WCAG 2 contrast ratio of two colours, from 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

}  // namespace veltrano

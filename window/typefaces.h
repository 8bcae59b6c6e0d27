// The typeface a control is drawn in: the one the form names where the
// system has it, otherwise a replacement chosen on purpose.
//
// The real typeface always wins where it is installed; only a missing one is
// replaced, by the first installed of its stand-ins, metric-compatible where
// one exists:
//   Arial, MS Sans Serif -> Liberation Sans, DejaVu Sans
//   Times New Roman      -> Liberation Serif, DejaVu Serif (the Greek letters β, χ, θ)
//   Arial Black          -> DejaVu Sans (a heavy sans at bold weight)
//   Nina                 -> DejaVu Sans, close to its width
// The control then asks Qt for an installed family by name, so Qt never
// searches the system for a replacement of a missing one.
#pragma once

#include <QString>
#include <QStringList>

namespace veltrano {

// `wanted` where `installed` holds it (names compare without regard to
// case); otherwise its first stand-in that `installed` holds; otherwise
// `wanted`, left to Qt's own fallback. A family without stand-ins is
// returned as it is.
QString ChooseTypeface(const QString& wanted, const QStringList& installed);

// ChooseTypeface against the families installed on this system, read once
// per process. Needs the application object.
QString InstalledTypeface(const QString& wanted);

}  // namespace veltrano

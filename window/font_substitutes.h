// Replacements for the window's typefaces where the system lacks them.
//
// The real typeface always wins where it is installed; only a missing one is
// replaced, by a metric-compatible face where one exists:
//   Arial, MS Sans Serif -> Liberation Sans
//   Times New Roman      -> Liberation Serif (the Greek letters β, χ, θ)
//   Arial Black          -> a heavy sans (DejaVu Sans at bold weight)
//   Nina                 -> DejaVu Sans, close to its width
#pragma once

namespace veltrano {

// Call once, before the window is created.
void InstallFontSubstitutes();

}  // namespace veltrano

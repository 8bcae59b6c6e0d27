#!/usr/bin/env bash
# Compares the 1/e angle θ that veltrano-batch computes with the widths
# measured by Hanson et al., Phys. Rev. 84 (1951) 634: 15.7 MeV electrons
# through gold and beryllium foils. Writes the markdown of
# docs/physics-check.md.
#
#   compare_with_measurements.sh BATCH [OUTPUT]     write OUTPUT (or stdout)
#   compare_with_measurements.sh --check BATCH FILE
#                                 fail when FILE differs from what would be written
#
# BATCH is the veltrano-batch program. Only bash, awk and diff are used. To
# regenerate the committed page after a change (from the source folder):
#   tools/physics_check/compare_with_measurements.sh build/batch/veltrano-batch docs/physics-check.md
set -euo pipefail
export LC_ALL=C

check=false
if [ "${1:-}" = "--check" ]; then
  check=true
  shift
fi
if [ $# -lt 1 ] || [ $# -gt 2 ] || { $check && [ $# -ne 2 ]; }; then
  sed -n '7,9p' "$0" >&2
  exit 2
fi
batch="$1"
output="${2:-}"

# The foils: name, Z, A, thickness (mg/cm²), measured 1/e width (degrees).
# Electrons of 15.7 MeV: z = 1, a = 0.511/938.279 = 0.000544617.
foils='Gold	79	196.97	18.66	2.58
Gold	79	196.97	37.28	3.76
Beryllium	4	9.012	257	3.06
Beryllium	4	9.012	495	4.25'
energy=15.7
charge=1
mass=0.000544617

inputs=$(printf '%s\n' "$foils" |
  awk -F'\t' -v T="$energy" -v z="$charge" -v a="$mass" \
    '{ printf "%s\t%s\t%s\t%s\t%s\t%s\n", T, $2, z, $3, $4, a }')
results=$(printf '%s\n' "$inputs" |
  "$batch" --decimal-separator . --group-separator "")

page=$(paste <(printf '%s\n' "$foils") <(printf '%s\n' "$results") | awk -F'\t' \
  -v T="$energy" -v a="$mass" '
  # Columns: 1 name, 2 Z, 3 A, 4 t, 5 measured; then the eight results
  # (6 beta^2 ... 11 B, 12 xw, 13 theta) and 14 the messages.
  {
    if ($13 == "" || $14 != "") {
      printf "veltrano-batch gave no angle for %s %s mg/cm2: %s\n", $1, $4, $14 > "/dev/stderr"
      failed = 1
      exit 1
    }
    difference = ($13 - $5) / $5 * 100
    rows[NR] = sprintf("| %s | %s | %s | %s | %.2f | %s | %.3f | %+.1f %% |",
                       $1, $2, $3, $4, $11, $5, $13, difference)
    if (NR == 1 || difference < low) low = difference
    if (NR == 1 || difference > high) high = difference
  }
  END {
    if (failed) exit 1
    print "# How far to trust the theory"
    print ""
    print "<!-- Written by tools/physics_check/compare_with_measurements.sh; do not edit. -->"
    print ""
    print "Hanson et al. (Phys. Rev. 84 (1951) 634) measured the angular distribution"
    print "of " T " MeV electrons behind thin gold and beryllium foils. The table sets"
    print "their 1/e widths beside the angle θ that Veltrano computes for the same"
    print "foils (z = 1, a = " a ", that is 0.511/938.279), as `veltrano-batch`"
    print "prints it, rounded to three decimals; B is the thickness parameter of the"
    print "theory, rounded to two."
    print ""
    print "| Foil | Z | A | t (mg/cm²) | B | θ measured (°) | θ computed (°) | difference |"
    print "|---|---|---|---|---|---|---|---|"
    for (i = 1; i <= NR; ++i) print rows[i]
    print ""
    printf "The computed angles differ from the measured ones by %+.1f %% to %+.1f %%.\n", low, high
    print "The theory describes the central part of the distribution as the sum of"
    print "many small deflections; the fewer the collisions in the foil (the smaller"
    print "B), the rougher that description, and here the thinner foil of each"
    print "element is the one further off. Trust θ to within about ten per cent for"
    print "foils like these, and better for thicker ones: the fifteen digits that"
    print "Veltrano prints are the exact arithmetic of the formulas, not the accuracy"
    print "of the physics."
  }')

if $check; then
  if ! diff -u "$output" <(printf '%s\n' "$page"); then
    echo "$output is out of date: run $0 $batch $output" >&2
    exit 1
  fi
elif [ -n "$output" ]; then
  printf '%s\n' "$page" >"$output"
else
  printf '%s\n' "$page"
fi

#!/usr/bin/env bash
# Regenerates every example and number of docs/manual.md from veltrano-batch.
#
#   bash docs/examples/regenerate.sh path/to/veltrano-batch
#       runs each example command (docs/examples/NAME.sh) with that program
#       first on PATH, writes its output to docs/examples/NAME.txt, recomputes
#       the hand check of the worked example, the solver trace, the
#       comparison with the Highland formula, the share beyond 0.2° of the
#       angular distribution and the table of its 1/e angles, and rewrites
#       the generated blocks of docs/manual.md.
#   bash docs/examples/regenerate.sh --check path/to/veltrano-batch
#       does the same in a scratch copy and fails (exit 1, with a diff) when
#       the committed files differ from what the program prints now.
#
# In both modes it also fails when the formulas the manual states, evaluated
# independently here in awk (double precision), disagree with the program's
# results beyond 1e-12 relative: the manual describes the code as built.
#
# Needs only bash, coreutils, awk and diff.
set -euo pipefail

usage() { echo "usage: $0 [--check] path/to/veltrano-batch" >&2; exit 2; }

check=false
if [ "${1:-}" = "--check" ]; then check=true; shift; fi
[ $# -eq 1 ] || usage
batch=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
[ -x "$batch" ] || { echo "$0: not an executable: $1" >&2; exit 2; }
[ "$(basename "$batch")" = veltrano-batch ] || { echo "$0: expected a program named veltrano-batch" >&2; exit 2; }

source_docs=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Work on a copy; in the normal mode the copy is then put back.
mkdir -p "$scratch/docs"
cp -R "$source_docs/examples" "$scratch/docs/examples"
cp "$source_docs/manual.md" "$scratch/docs/manual.md"
docs=$scratch/docs
blocks=$scratch/blocks
mkdir -p "$blocks"

# The separators of the "C" locale: "." and no grouping, whatever the
# caller's settings.
export LC_ALL=C
export PATH="$(dirname "$batch"):$PATH"

# --- The example commands, run as a reader would paste them. -------------
for script in "$docs"/examples/*.sh; do
  name=$(basename "$script" .sh)
  [ "$name" = regenerate ] && continue
  workdir=$scratch/run-$name
  mkdir -p "$workdir"
  (cd "$workdir" && bash "$script") > "$docs/examples/$name.txt"
  {
    echo '```sh'
    cat "$script"
    echo '```'
    echo
    echo '```text'
    cat "$docs/examples/$name.txt"
    echo '```'
  } > "$blocks/$name"
done

initial=$(cat "$docs/examples/initial.txt")

# --- The worked example as a table of the eight result boxes. ------------
printf '%s\n' "$initial" | awk -F'\t' '
  BEGIN {
    split("Edit7|Edit8|Edit9|Edit10|Edit11|Edit12|Edit13|Edit14", box, "|")
    split("β =|(pv)^2 =|χ2 =|χ =|b =|B =|xw =|θ =", label, "|")
    split("β²|(pv)²|χc²|χc|b|B|xw|θ", symbol, "|")
    split("none|MeV²|rad²|rad|none|none|none|degrees", unit, "|")
  }
  {
    print "| Box | Label | Quantity | Unit | Printed value |"
    print "|---|---|---|---|---|"
    for (i = 1; i <= 8; i++)
      printf "| `%s` | %s | %s | %s | `%s` |\n", box[i], label[i], symbol[i], unit[i], $i
  }' > "$blocks/initial-table"

# --- The chain of formulas, recomputed in awk and checked. ---------------
# Inputs of the worked example: T Z z A t a.
printf '%s\n' "$initial" | awk -F'\t' -v T=50 -v Z=28 -v z=1 -v A=58 -v t=1 -v a=1 '
  function abs(x) { return x < 0 ? -x : x }
  function agree(name, mine, printed) {
    if (abs(mine - printed) > 1e-12 * abs(printed)) {
      printf "the formula for %s gives %.17g, the program prints %s\n", name, mine, printed > "/dev/stderr"
      failed = 1
    }
  }
  {
    M = a * 938.279
    g = T / M + 1
    beta2 = 1 - 1 / (g * g)
    pv2 = (T * T + 2 * T * M) * beta2
    chi2 = (Z + 1) * Z * z * z * t * 0.001 * 0.1569 / (A * pv2)
    chi = sqrt(chi2)
    N = exp(log(Z) / 3) * (Z + 1) * 2730 * z * z * t * 0.001
    b = log(N / (A * beta2)) - 0.1544
    B = 5.00000000000001
    B = B - ((B - b) - log(B)) / (1 - 1 / B)
    do {
      B = B - ((B - b) - log(B)) / (1 - 1 / B)
      r = sprintf("%.8f", (B - b) - log(B)) + 0
    } while (r > 1e-7 || r < -1e-7)
    xw = 0.96422 - 0.417 * exp(-B / 3.6998)
    theta = sqrt(B) * xw * chi * 180 / (4 * atan2(1, 1))

    printf "M      = a × 938.279                          = %.9g MeV\n", M
    printf "γ      = T/M + 1                              = %.9g\n", g
    printf "β²     = 1 − 1/γ²                             = %.9g\n", beta2
    printf "(pv)²  = (T² + 2TM) β²                        = %.9g MeV²\n", pv2
    printf "χc²    = 0.1569 Z(Z+1) z² t′ / (A (pv)²)      = %.9g rad²\n", chi2
    printf "χc     = √χc²                                 = %.9g rad\n", chi
    printf "Ω      = 2730 Z^(1/3) (Z+1) z² t′ / (A β²)    = %.9g\n", N / (A * beta2)
    printf "b      = ln Ω − 0.1544                        = %.9g\n", b
    printf "B      : B − ln B = b                         = %.9g\n", B
    printf "xw     = 0.96422 − 0.417 exp(−B/3.6998)       = %.9g\n", xw
    printf "θ      = (180/π) √B · xw · χc                 = %.9g deg\n", theta

    agree("beta^2", beta2, $1); agree("(pv)^2", pv2, $2); agree("chi_c^2", chi2, $3)
    agree("chi_c", chi, $4); agree("b", b, $5); agree("B", B, $6)
    agree("xw", xw, $7); agree("theta", theta, $8)
    exit failed
  }' > "$blocks/hand-check"

# --- The solver, pass by pass, for the worked example. -------------------
printf '%s\n' "$initial" | awk -F'\t' '
  function abs(x) { return x < 0 ? -x : x }
  {
    b = $5 + 0
    B = 5.00000000000001
    B = B - ((B - b) - log(B)) / 0.8000000000000004
    printf "b = %.15g\n", b
    printf "first step from 5.00000000000001:  B = %.15f   residual %.3e\n", B, (B - b) - log(B)
    pass = 0
    do {
      B = B - ((B - b) - log(B)) / (1 - 1 / B)
      residual = (B - b) - log(B)
      text = sprintf("%.8f", residual)
      pass++
      printf "pass %d:                            B = %.15f   residual %.3e, to 8 decimals %s\n", pass, B, residual, text
    } while (text + 0 > 1e-7 || text + 0 < -1e-7)
    printf "the rounded residual lies within ±0.0000001: the loop ends after %d pass(es)\n", pass
    if (abs(B - $6) > 1e-12 * $6) {
      printf "the solver as described gives B = %.17g, the program prints %s\n", B, $6 > "/dev/stderr"
      exit 1
    }
  }' > "$blocks/solver-trace"

# --- The 1/e angle beside the Highland width. ----------------------------
# 50 MeV protons in nickel; radiation length of nickel 12.68 g/cm².
printf '50\t28\t1\t58\t%s\t1\n' 1 10 100 > "$scratch/highland.tsv"
veltrano-batch < "$scratch/highland.tsv" | paste "$scratch/highland.tsv" - | awk -F'\t' '
  BEGIN {
    X0 = 12.68
    degrees = 180 / (4 * atan2(1, 1))
    print "t/(mg/cm²)  x/X0       θ (program)  θ/√2       Highland θ0  θ/(√2 θ0)"
  }
  {
    t = $5; beta2 = $7; pv = sqrt($8); theta = $14
    x = t * 0.001 / X0
    theta0 = 13.6 / pv * sqrt(x) * (1 + 0.038 * log(x / beta2)) * degrees
    printf "%-11s %-10.3g %-12.4g %-10.4g %-12.4g %.3f\n", t, x, theta, theta / sqrt(2), theta0, theta / (sqrt(2) * theta0)
  }' > "$blocks/highland"

# --- The angular distribution: the worked example's share beyond 0.2°. ----
# Between the table's rows the share outside θ falls as a power of θ (as
# 1/θ² in the single-scattering tail): interpolate ln(1 − F) linearly in ln θ.
printf '50\t28\t1\t58\t1\t1\n' | veltrano-batch --distribution | awk -F'\t' -v cone=0.2 '
  NR == 1 { header = $0; next }
  NR == 2 { next }
  { theta = $1 + 0; outside = 1 - $4
    if (theta <= cone) { lowTheta = theta; lowOutside = outside; lowRow = $0 }
    else if (!highTheta) { highTheta = theta; highOutside = outside; highRow = $0 } }
  END {
    w = (log(cone) - log(lowTheta)) / (log(highTheta) - log(lowTheta))
    share = exp(log(lowOutside) + w * (log(highOutside) - log(lowOutside)))
    split(header, parts, "theta_1/e="); thetaE = parts[2] + 0
    split(header, parts, "chi_c="); chiC = parts[2] + 0
    split(header, parts, "B="); B = parts[2] + 0
    degrees = 180 / (4 * atan2(1, 1))
    reduced = cone / degrees / (chiC * sqrt(B))
    printf "rows around 0.2°:     θ = %.6f° F = %.6f,  θ = %.6f° F = %.6f\n", lowTheta, 1 - lowOutside, highTheta, 1 - highOutside
    printf "share beyond 0.2°:    1 − F(0.2°) = %.4g (%.2f %%)\n", share, 100 * share
    printf "reduced angle:        ϑ = 0.2° / (χc √B) = %.4g\n", reduced
    printf "single scattering:    1/(B ϑ²) = %.4g\n", 1 / (B * reduced * reduced)
    printf "Gaussian of the same 1/e angle (%.6f°): exp(−(0.2/%.6f)²) = %.3g\n", thetaE, thetaE, exp(-(cone / thetaE) ^ 2)
  }' > "$blocks/distribution-share"

# --- The exact 1/e angle of the curve against the form's θ. ---------------
# Nickel foils whose B is near 3 ... 20: B − ln B = b, and b grows by ln t
# from its value at t = 1 mg/cm². Both angles over χc √B, so that only B
# matters: the form's xw and the curve's reduced 1/e angle.
b1=$(printf '%s\n' "$initial" | cut -f5)
for B in 3 4 4.5 5 5.5 6 7 8 9 10 12 14 16 18 20; do
  awk -v B="$B" -v b1="$b1" 'BEGIN { printf "50\t28\t1\t58\t%.6g\t1\n", exp(B - log(B) - b1) }'
done > "$scratch/one-over-e.tsv"
# The prose names the first and the last of these foils, as the table has them.
awk -F'\t' '
  NR == 1 { first = $5 }
  { last = $5 }
  END {
    printf "The foils run from %.3g mg/cm² for B = 3 to %.3g g/cm² for B = 20, far\n", first, last / 1000
    print "from a thin foil: only the ratio matters here."
  }' "$scratch/one-over-e.tsv" > "$blocks/one-over-e-foils"
veltrano-batch --distribution < "$scratch/one-over-e.tsv" | awk '
  function after(text, key) { sub("^.*" key, "", text); return text + 0 }
  BEGIN {
    radians = 4 * atan2(1, 1) / 180
    print "| B | θ / (χc √B), form: xw | θ_1/e / (χc √B), curve | curve / form − 1 |"
    print "|---|---|---|---|"
  }
  /^# line / {
    B = after($0, "B="); scale = after($0, "chi_c=") * sqrt(B) / radians
    form = after($0, "theta=") / scale; curve = after($0, "theta_1/e=") / scale
    printf "| %.4g | %.5f | %.5f | %+.2f %% |\n", B, form, curve, 100 * (curve / form - 1)
  }' > "$blocks/one-over-e"

# --- Splice the blocks into the manual. ----------------------------------
for block in "$blocks"/*; do
  name=$(basename "$block")
  grep -q "^<!-- BEGIN GENERATED $name -->\$" "$docs/manual.md" ||
    { echo "$0: docs/manual.md has no block $name" >&2; exit 1; }
done
awk -v blocks="$blocks" '
  /^<!-- BEGIN GENERATED [a-z0-9-]+ -->$/ {
    print
    name = $4
    file = blocks "/" name
    while ((getline line < file) > 0) print line
    close(file)
    skipping = 1
    next
  }
  /^<!-- END GENERATED [a-z0-9-]+ -->$/ { skipping = 0 }
  !skipping { print }' "$docs/manual.md" > "$scratch/manual.md"
mv "$scratch/manual.md" "$docs/manual.md"

# --- Compare or put back. -------------------------------------------------
if $check; then
  status=0
  diff -u "$source_docs/manual.md" "$docs/manual.md" || status=1
  for file in "$docs"/examples/*.txt; do
    diff -u "$source_docs/examples/$(basename "$file")" "$file" || status=1
  done
  [ $status -eq 0 ] || echo "$0: the manual's examples are out of date; run: bash docs/examples/regenerate.sh path/to/veltrano-batch" >&2
  exit $status
fi
cp "$docs"/examples/*.txt "$source_docs/examples/"
cp "$docs/manual.md" "$source_docs/manual.md"

#!/usr/bin/env python3
"""Sets the computed angular distributions beside the measured ones of
Hanson et al., Phys. Rev. 84 (1951) 634: 15.7 MeV electrons through gold
foils of 18.66 and 37.28 mg/cm². Writes the markdown of docs/validation.md.

  validation.py BATCH [OUTPUT]          write OUTPUT (or standard output)
  validation.py --check BATCH FILE      fail when FILE differs from what would be written
  validation.py --picture BATCH PNG     draw the measured points over the curves (matplotlib)
  validation.py --widths-picture BATCH PNG   Gottschalk's table over the model's widths

BATCH is the veltrano-batch program. The page uses only the standard
library; the picture needs Debian's python3-matplotlib. To regenerate both
after a change (from the source folder):
  /usr/bin/python3 tools/physics_check/validation.py build/batch/veltrano-batch docs/validation.md
  /usr/bin/python3 tools/physics_check/validation.py --picture build/batch/veltrano-batch docs/validation.png
  /usr/bin/python3 tools/physics_check/validation.py --widths-picture build/batch/veltrano-batch docs/validation-widths.png
The widths of the Molière–Bethe model, Highland and Lynch–Dahl beside the
measurements come from widths.py.
"""
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import widths  # noqa: E402

# 15.7 MeV electrons: z = 1, a = 0.511/938.279; gold: Z = 79, A = 196.97.
ENERGY, Z, CHARGE, A, MASS = "15.7", "79", "1", "196.97", "0.000544617"

# The measured distributions, digitised from the paper's figures: θ in
# degrees, then the density per square degree, normalised to 1 over the
# solid angle; and the paper's 1/e widths.
FOILS = [
    ("18.66", 2.58, [(0.25, 4.40e-2), (0.75, 4.08e-2), (1.25, 3.45e-2), (1.90, 2.50e-2),
                     (2.20, 2.00e-2), (2.60, 1.55e-2), (3.00, 1.08e-2), (3.60, 6.9e-3),
                     (4.10, 4.1e-3), (5.00, 1.8e-3), (7.00, 3.30e-4), (8.00, 1.70e-4),
                     (10.0, 6.20e-5), (15.0, 1.15e-5), (20.0, 3.50e-6), (25.0, 1.30e-6)]),
    ("37.28", 3.76, [(0.25, 1.98e-2), (0.75, 1.93e-2), (1.25, 1.77e-2), (1.90, 1.47e-2),
                     (2.20, 1.40e-2), (2.60, 1.23e-2), (3.00, 1.03e-2), (3.60, 8.0e-3),
                     (4.10, 6.2e-3), (5.00, 3.8e-3), (7.00, 1.05e-3), (8.00, 5.4e-4),
                     (10.0, 1.70e-4), (15.0, 2.50e-5), (20.0, 7.50e-6), (25.0, 3.00e-6)]),
]

SR_PER_SQUARE_DEGREE = (math.pi / 180) ** 2


def blocks(batch):
    """The --distribution block of each foil: its first line and its rows by column."""
    lines = "".join(f"{ENERGY}\t{Z}\t{CHARGE}\t{A}\t{t}\t{MASS}\n" for t, _, _ in FOILS)
    out = subprocess.run([batch, "--distribution", "--decimal-separator", ".",
                          "--group-separator", ""], input=lines, capture_output=True,
                         text=True, check=True).stdout
    result = []
    for block in out.split("\n\n\n"):
        rows = block.strip("\n").split("\n")
        header = rows[1].split("\t")
        columns = {name: [] for name in header}
        for row in rows[2:]:
            for name, value in zip(header, row.split("\t")):
                columns[name].append(float(value))
        result.append((rows[0], columns))
    return result


def field(first_line, name):
    """A number of the block's first line, 'name=value ...'."""
    text = first_line.split(name + "=", 1)[1]
    return float(text.split()[0].rstrip(","))


def interpolated(columns, name, theta):
    """The column at θ, linear in the logarithm between the table's rows;
    None beyond the table or where the column is not positive."""
    angles = columns["theta_deg"]
    for i in range(1, len(angles)):
        if angles[i] >= theta:
            lo, hi = columns[name][i - 1], columns[name][i]
            if lo <= 0 or hi <= 0:
                return None
            w = (theta - angles[i - 1]) / (angles[i] - angles[i - 1])
            return math.exp((1 - w) * math.log(lo) + w * math.log(hi))
    return None


def page(batch):
    out = ["# The computed widths and distributions beside measured ones", "",
           "<!-- Written by tools/physics_check/validation.py; do not edit. -->", "",
           "![Gottschalk's table over the model's widths](validation-widths.png)", ""]
    out += widths.widths_section(batch)
    out += ["", "## Hanson's distributions", "",
           "Hanson et al. (Phys. Rev. 84 (1951) 634) measured the angular distribution",
           f"of {ENERGY} MeV electrons behind gold foils point by point. Below, their",
           "densities (per square degree, normalised to 1 over the solid angle,",
           "digitised from the paper's figures) stand beside `density_per_sr` of",
           "`veltrano-batch --distribution` for the same foils (Z = 79, A = 196.97,",
           f"z = 1, a = {MASS}), converted to square degrees and taken between the",
           "table's rows linearly in the logarithm; Molière's expansion",
           "(`moliere_relative` × the density at 0) beside it. A dash: beyond the",
           "table's last row. The ratio is computed over measured.",
           "",
           "![Measured points over the computed curves](validation.png)", ""]
    for (thickness, width, points), (first, columns) in zip(FOILS, blocks(batch)):
        form_theta = field(first, "theta")
        curve_theta = field(first, "theta_1/e")
        b = field(first, "B")
        at_zero = columns["density_per_sr"][0]
        out += [f"### {thickness} mg/cm² of gold (B = {b:.2f})", "",
                f"1/e width: measured {width}°, the form's θ {form_theta:.3f}° "
                f"({(form_theta - width) / width * 100:+.1f} %), the curve's "
                f"{curve_theta:.3f}° ({(curve_theta - width) / width * 100:+.1f} %).", "",
                "| θ (°) | measured (1/deg²) | computed (1/deg²) | ratio | Molière (1/deg²) |",
                "|---|---|---|---|---|"]
        for theta, measured in points:
            density = interpolated(columns, "density_per_sr", theta)
            moliere = interpolated(columns, "moliere_relative", theta)
            if density is None:
                out.append(f"| {theta:g} | {measured:.3g} | — | — | — |")
                continue
            computed = density * SR_PER_SQUARE_DEGREE
            moliere_text = "—" if moliere is None else \
                f"{moliere * at_zero * SR_PER_SQUARE_DEGREE:.3g}"
            out.append(f"| {theta:g} | {measured:.3g} | {computed:.3g} | "
                       f"{computed / measured:.2f} | {moliere_text} |")
        out.append("")
    out += ["As it stands: the computed core is narrower than the measured one, as",
            "the 1/e widths say (the form's θ lies 3–8 % below them). Near 0 the",
            "computed density is 6–11 % above the measured one, around the 1/e angle",
            "within about 5 %, and further out below it: by 5–13 % from 4° to 10° and",
            "by 15–26 % at 15° and 20°, where single scattering carries the beam and",
            "the small-angle theory is at its limit. The thinner foil (fewer",
            "collisions, smaller B) is the one further off. The page records the",
            "program's numbers; a test keeps it what the program computes."]
    return "\n".join(out) + "\n"


def picture(batch, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    figure, axes = plt.subplots(figsize=(7, 4.5))
    for (thickness, _, points), (_, columns), colour in zip(FOILS, blocks(batch),
                                                              ("tab:blue", "tab:red")):
        scale = SR_PER_SQUARE_DEGREE
        at_zero = columns["density_per_sr"][0]
        axes.plot(columns["theta_deg"], [d * scale for d in columns["density_per_sr"]],
                  color=colour, label=f"{thickness} mg/cm², computed")
        moliere = [(t, m * at_zero * scale) for t, m in
                   zip(columns["theta_deg"], columns["moliere_relative"]) if m > 0]
        axes.plot([t for t, _ in moliere], [m for _, m in moliere], color=colour,
                  linestyle="--", linewidth=0.8, label=f"{thickness} mg/cm², Molière")
        axes.plot([t for t, _ in points], [m for _, m in points], "o", color=colour,
                  label=f"{thickness} mg/cm², measured")
    axes.set_yscale("log")
    axes.set_xlim(0, 26)
    axes.set_xlabel("θ (degrees)")
    axes.set_ylabel("density (per square degree)")
    axes.set_title("15.7 MeV electrons through gold (Hanson et al. 1951)")
    axes.legend(fontsize=8)
    figure.tight_layout()
    figure.savefig(path, dpi=120)


def main(argv):
    if len(argv) == 4 and argv[1] == "--check":
        expected = page(argv[2])
        with open(argv[3], encoding="utf-8") as f:
            if f.read() != expected:
                sys.stderr.write(f"{argv[3]} is out of date: run {argv[0]} {argv[2]} {argv[3]}\n")
                return 1
        return 0
    if len(argv) == 4 and argv[1] == "--widths-picture":
        widths.widths_picture(argv[2], argv[3])
        return 0
    if len(argv) == 4 and argv[1] == "--picture":
        picture(argv[2], argv[3])
        return 0
    if len(argv) in (2, 3) and not argv[1].startswith("--"):
        text = page(argv[1])
        if len(argv) == 3:
            with open(argv[2], "w", encoding="utf-8") as f:
                f.write(text)
        else:
            sys.stdout.write(text)
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))

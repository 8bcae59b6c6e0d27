#!/usr/bin/python3
"""θ against thickness for 50 MeV protons in nickel (Z = 28, A = 58), from
0.1 to 100 mg/cm²: one calculate_many call over 601 thicknesses.

usage: thickness_scan.py [PICTURE.png]   (prints a table; draws the plot
                                          into PICTURE.png when given)"""

import sys

import numpy

import veltrano

thickness = numpy.geomspace(0.1, 100, 601)  # mg/cm², 200 steps a decade
scan = veltrano.calculate_many(50, 28, 1, 58, thickness, 1)
theta, B = scan["theta"], scan["B"]

print("lines with a message:", sum(1 for messages in scan["messages"] if messages))
print("t (mg/cm2)  B        theta (deg)  theta/sqrt(t)")
for i in range(0, thickness.size, 100):
    print(f"{thickness[i]:<10.4g}  {B[i]:<7.4f}  {theta[i]:<11.6f}  {theta[i] / thickness[i] ** 0.5:.6f}")

# Beside the scan, the form's own digits for the worked example's foil.
print("1 mg/cm2 as the form shows it:", veltrano.calculate(50, 28, 1, 58, 1, 1).texts[7])

if len(sys.argv) > 1:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    figure, (top, bottom) = plt.subplots(2, 1, sharex=True, figsize=(6.4, 5.2),
                                         gridspec_kw={"height_ratios": [3, 1.4]})
    top.loglog(thickness, theta, label="θ, the 1/e angle")
    top.loglog(thickness, theta[200] * numpy.sqrt(thickness / thickness[200]), ":",
               label="∝ √t through 1 mg/cm²")
    top.set_ylabel("θ (degrees)")
    top.set_title("50 MeV protons through nickel")
    top.legend()
    top.grid(True, which="both", alpha=0.3)
    bottom.semilogx(thickness, B)
    bottom.axhline(4.5, color="grey", linestyle="--", linewidth=0.8)
    bottom.text(thickness[0] * 1.1, 4.7, "B = 4.5", color="grey")
    bottom.set_ylabel("B")
    bottom.set_xlabel("thickness t (mg/cm²)")
    bottom.grid(True, which="both", alpha=0.3)
    figure.tight_layout()
    figure.savefig(sys.argv[1], dpi=100)

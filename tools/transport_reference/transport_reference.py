#!/usr/bin/python3
"""Independent reference values of the small-angle transport solution.

For each B and reduced angle t it computes, in 30-digit arithmetic (mpmath),
the defining integrals straight along the real axis:

  S_T(t) = int_0^inf u J0(t u) G(u) du            (the density)
  F(t)   = e^-W + t int_0^inf J1(t u) G(u) du      (the share within t)
  P(t)   = (1/pi) int_0^inf cos(t u) G(u) du       (the projected density)
  Q(t)   = e^-W + (2/pi) int_0^inf sin(t u)/u G(u) du   (share within +-t)

with G(u) = exp(-W (1 - x K1(x))) - e^-W, x = u / sqrt(W B),
W = exp(B - ln B + 0.1544). Composite 24-point Gauss-Legendre rules over
panels short enough for the largest angle, halved 40 times towards u = 0;
nothing is subtracted and no path is turned, unlike the program.
K1 comes from its ascending series (A&S 9.6.11) below x = 25 and its
asymptotic series (A&S 9.7.2) above, in extra precision where 1 - x K1(x)
cancels, and is checked here against mpmath's besselk.

Writes the C++ table of tests/scattering/transport_reference.inc:
  /usr/bin/python3 tools/transport_reference/transport_reference.py \
      > tests/scattering/transport_reference.inc
(Debian's python3 with python3-mpmath; some ten minutes.)
"""
import sys

import mpmath as mp
from mpmath.calculus.quadrature import GaussLegendre

mp.mp.dps = 30
DIGITS = 30

B_VALUES = ["1", "1.38", "2", "3", "4.5", "7", "10", "20", "50", "100"]
ANGLES = ["0", "0.3", "0.6", "1", "1.4", "2", "2.5", "3", "4", "5", "6", "7", "8",
          "10", "12", "15", "20"]
LARGEST_ANGLE = 20
NEGLIGIBLE = mp.mpf("1e-33")


def one_minus_x_k1(x):
    """1 - x K1(x) for x > 0 to DIGITS digits."""
    if x < 25:
        # Ascending series: x K1(x) = 1 + (x^2/4) sum_k q^k/(k!(k+1)!)
        #   [ln q - psi(k+1) - psi(k+2)], q = x^2/4; summed in enough digits
        # that the terms' size (up to e^x) and 1 - x K1 ~ x^2 ln x do not matter.
        extra = int(2 * max(0, -mp.log10(x))) + int(x / 2) + 20
        with mp.workdps(DIGITS + extra):
            x = mp.mpf(x)
            q = x * x / 4
            lnq = mp.log(q)
            total = mp.mpf(0)
            term = mp.mpf(1)  # q^k / (k! (k+1)!)
            harmonic = mp.mpf(0)  # psi(k+1) = -C + H_k
            k = 0
            while True:
                psi_sum = -2 * mp.euler + 2 * harmonic + mp.mpf(1) / (k + 1)
                piece = term * (lnq - psi_sum)
                total += piece
                if k > 5 and abs(piece) < mp.mpf(10) ** (-(DIGITS + extra)) * abs(total):
                    break
                k += 1
                harmonic += mp.mpf(1) / k
                term *= q / (k * (k + 1))
            xk1 = 1 + q * total
            return +(1 - xk1)
    # Asymptotic series: K1(x) = sqrt(pi/(2x)) e^-x sum_k a_k / x^k.
    x = mp.mpf(x)
    total = mp.mpf(1)
    term = mp.mpf(1)
    k = 1
    # The terms fall until k ≈ 2x; the smallest, about e^(-2x), is far below
    # the 30 digits of 1 - x K1(x) = 1 - O(e^-x) from x = 25 on.
    while True:
        next_term = term * (4 - (2 * k - 1) ** 2) / (k * 8 * x)
        if abs(next_term) >= abs(term) or abs(next_term) < mp.mpf(10) ** (-DIGITS - 5):
            break
        term = next_term
        total += term
        k += 1
    return 1 - x * mp.sqrt(mp.pi / (2 * x)) * mp.exp(-x) * total


def check_k1():
    # mpmath's besselk below x = 25, where it is quick; above, the two series
    # against each other across the switch.
    for x in ["1e-6", "0.01", "0.5", "2", "7", "24.9"]:
        x = mp.mpf(x)
        mine = 1 - one_minus_x_k1(x)
        with mp.workdps(DIGITS + 30):
            theirs = x * mp.besselk(1, x)
        if abs(mine - theirs) > mp.mpf("1e-27") * abs(theirs):
            sys.exit("K1 check failed at x = %s: %s against %s" % (x, mine, theirs))
    # What is used is 1 - x K1(x), to 30 digits absolute.
    x = mp.mpf(25)
    with mp.workdps(DIGITS + 40):
        series = one_minus_x_k1(x - mp.mpf("1e-40"))
    asymptotic = one_minus_x_k1(x)
    if abs(series - asymptotic) > mp.mpf("1e-29"):
        sys.exit("K1 series disagree at x = 25: %s against %s" % (series, asymptotic))


def nodes(upper_panel_width, function_end):
    """Gauss-Legendre nodes and weights on [0, U]."""
    rule = GaussLegendre(mp.mp).calc_nodes(4, mp.mp.prec)  # 24 points on [-1, 1]

    def panel(a, b):
        half = (b - a) / 2
        middle = (a + b) / 2
        return [(middle + half * x, half * w) for x, w in rule]

    h = mp.mpf(upper_panel_width)
    points = []
    low = h
    for _ in range(40):
        points += panel(low / 2, low)
        low /= 2
    points += panel(0, low)
    a = h
    while True:
        points += panel(a, a + h)
        a += h
        if function_end(a):
            break
    return points


def reference(b_text):
    B = mp.mpf(b_text)
    W = mp.exp(B - mp.log(B) + mp.mpf("0.1544"))
    a = mp.sqrt(W * B)
    unscattered = mp.exp(-W)

    def G(u):
        return mp.exp(-W * one_minus_x_k1(u / a)) - unscattered

    width = mp.mpf(10) / LARGEST_ANGLE
    points = nodes(width, lambda u: u > 4 and abs(G(u)) * u < NEGLIGIBLE)
    values = [(u, w * G(u)) for u, w in points]
    sys.stderr.write("B = %s: %d nodes\n" % (b_text, len(values)))
    rows = []
    for t_text in ANGLES:
        t = mp.mpf(t_text)
        density = mp.fsum(u * wg * mp.besselj(0, t * u) for u, wg in values)
        within = unscattered + t * mp.fsum(wg * mp.besselj(1, t * u) for u, wg in values)
        projected = mp.fsum(wg * mp.cos(t * u) for u, wg in values) / mp.pi
        projected_within = unscattered + 2 / mp.pi * mp.fsum(
            wg * mp.sin(t * u) / u for u, wg in values)
        rows.append((b_text, t_text, density, within, projected, projected_within))
    return rows


def main():
    # Optional arguments: the B values to compute (default: all of B_VALUES);
    # "--rows" prints the rows alone, to append to the table.
    args = sys.argv[1:]
    rows_only = "--rows" in args
    chosen = [a for a in args if a != "--rows"] or B_VALUES
    check_k1()
    if rows_only:
        for b_text in chosen:
            print_rows(b_text)
        return
    print("// Generated by tools/transport_reference/transport_reference.py: the")
    print("// transport solution by direct 30-digit quadrature (see the script).")
    print("// {B, reduced angle, S_T, F, P, share within +-v}")
    for b_text in chosen:
        print_rows(b_text)


def as_double_literal(x):
    """20 digits; 0 for what lies below a double's range (e^-W at large B),
    which a C++ literal could not hold."""
    return "0" if abs(x) < mp.mpf("1e-300") else mp.nstr(x, 20)


def print_rows(b_text):
    for row in reference(b_text):
        print("{%s, %s, %s}," % (
            row[0], row[1], ", ".join(as_double_literal(x) for x in row[2:])))
    sys.stdout.flush()


if __name__ == "__main__":
    main()

// veltrano-batch: the scattering calculation for tables and scripts.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <unistd.h>

#include "batch/batch_run.h"
#include "batch/energy_loss_lines.h"
#include "batch/scattering_lines.h"
#include "batch/stack_lines.h"
#include "batch/target_lines.h"
#include "scattering/numbers/regional_settings.h"
#include "scattering/targets/edit_distance.h"
#include "scattering/targets/units.h"
#include "scattering/version.h"

namespace {

constexpr std::string_view kHelp =
    R"(Usage: veltrano-batch [--decimal-separator S] [--group-separator S] < input
       veltrano-batch --distribution [--detector L,APERTURE] [--decimal-separator S] < input
       veltrano-batch --targets [--distribution [--detector L,APERTURE]]
                      [--decimal-separator S] < input
       veltrano-batch --scattering [--electrons fano|bethe|none]
                      [--distribution [--detector L,APERTURE]] < input
       veltrano-batch --energy-loss [--mean-excitation-energy EV] < input
       veltrano-batch --stack < input

Computes the multiple scattering of charged particles in a thin foil, exactly
as the Veltrano window does, for every line of standard input.

Input: one calculation per line, six fields separated by TAB, in the order
  T  kinetic energy of the projectile, MeV
  Z  atomic number of the target
  z  charge number of the projectile
  A  mass number of the target
  t  thickness of the target, mg/cm2
  a  mass of the projectile in units of 938.279 MeV
Each field is read as the window reads its input box. An empty line and a
line that starts with '#' (a header, a comment) are copied to the output as
they stand; they are not calculations, but they count in the line numbers.

Output: one line per input line: the eight results
  beta^2, (pv)^2 [MeV^2], chi_c^2 [rad^2], chi_c [rad], b, B, xw, theta [deg]
as TAB-separated texts, then a TAB and the messages the window would show,
joined by " | " (empty when there are none). Every line starts from empty
result boxes; a result that a failure left unwritten stays empty. A field
that is not a number gives the error box's message, e.g.
  '' is not a valid floating point value.

Angular distribution (--distribution): instead of the line of results, one
block per calculation line with the whole distribution behind theta, from
the chi_c, B and theta the line gives: the small-angle transport solution
for screened single scattering (Moliere's cross section), exact for every
B >= 1, with Moliere's expansion f0 + f1/B + f2/B^2 beside it. The block
starts with the format of its columns, "# format 2" (files without the line
are of format 1, whose density columns held Moliere's expansion), then
  # line N: chi_c=... rad, B=..., theta=... deg (form), theta_1/e=... deg
  (curve), unscattered=...
unscattered being the share that passes with no collision at all (a spike at
0 deg, counted in fraction_within, not in the densities). The line goes on
with notes where they apply: "B < 4.5: Moliere's expansion (moliere_relative)
is not trusted here", "Moliere's expansion negative from theta = ... deg",
"beyond 20 deg the small-angle theory does not hold", "rows stop at 180 deg".
Then a TAB-separated header
  theta_deg density_per_sr relative_density fraction_within
  gaussian_relative single_scattering_relative moliere_relative
and up to 221 rows, theta from 0 to 10 times the form's theta (steps of
theta/50 up to 3 theta, then theta/10), none beyond 180 deg: the density per
steradian, the density relative to 0 deg, the share of particles scattered
by less than theta (the unscattered share included), the Gaussian of the
same 1/e angle and the single-scattering tail 2/(B v^4) (v the reduced
angle), both relative to the density at 0 deg (the tail is inf at 0), and
Moliere's expansion relative to the same density at 0 deg, as it is
(negative where it fails). Earlier builds gave Moliere's expansion in
density_per_sr, relative_density and fraction_within; for B below about 1.5
it is not a distribution (negative densities, a share that falls), so these
three columns now give the transport solution: a mend of a wrong result.
theta_1/e is the exact 1/e angle of the curve. Where the calculation failed,
or chi_c, B, theta or a density would leave the range of a double, the line
after the format gives the reason ("# line N: no distribution: ...") and the
block has
no rows. N is the line's number in the input. Blocks are separated by two
empty lines (gnuplot's "index"); empty and comment lines of the input are
copied in their places between the blocks. The table's numbers always use
"." with no grouping and 15 significant digits, whatever the separators.

A detector (--detector L,APERTURE, with --distribution): a plane at the
distance L behind the foil, and on it a centred circle of radius R
(APERTURE = R) or rectangle (APERTURE = WIDTHxHEIGHT). Lengths are a number
with "." and a unit, m, cm or mm: --detector 1m,5mm, --detector 1m,10mmx20mm.
Each block then has, after its first line,
  # detector: L=... m, aperture=..., on=..., off=..., r50=... m, r68=... m,
  r90=... m, r95=... m, r99=... m
(the shares of the beam on and off the aperture, and the radii at L that
hold 50, 68, 90, 95 and 99 % of it), and two more columns:
projected_density_per_rad (the density of the projected angle theta_x, per
radian) and projected_fraction_within (the share with |theta_x| below the
row's angle). The displacement inside the foil is neglected (the foil is
taken thin against L); with --targets, where the foil's geometric thickness
t is known (a thickness given as a length, or a mass per area with the
target's density, given or tabulated), the detector line ends with
  , sigma_x=... m
the rms lateral displacement at the back of the foil, sigma_x =
theta_0 t / sqrt(3), theta_0 = theta_1/e / sqrt(2) the curve's rms projected
angle, so that it can be weighed against the spot radii.

Separators: the decimal and digit-group separators come from the regional
settings (LC_ALL, then LC_NUMERIC, then LANG), as in the window.
  --decimal-separator S   use S as the decimal separator (also =S); the
                          fields of --targets always take "."
  --group-separator S     use S as the digit-group separator; an empty S
                          ("" or --group-separator=) means no grouping
  --distribution          print the angular distribution (see above)
  --detector L,APERTURE   with --distribution: what a detector sees (above)
  --targets               read targets and beams by name (see below)
  --energy-loss           the energy the beam loses in the foil (see below)
  --mean-excitation-energy EV
                          with --energy-loss: the target's I in eV, instead
                          of the material's, the element's or Bragg's rule's
  --help                  show this text
  --version               show the version

A line that does not hold exactly six fields is reported on standard error
with its line number and gives an empty output line (with --distribution, a
block that says so); the other lines are still computed.

When standard output is a terminal, control characters that the input
brought into the output (an escape sequence or a NUL in a field or a comment)
are shown as \xHH (ESC as \x1b) instead of being obeyed; into a pipe or a
file every byte is written as it is.

Exit status:
  0  every line was a calculation of six fields, an empty line or a comment
     (a failed calculation or a field that is not a number is a result)
  1  some line did not hold six fields (with --targets: could not be read)
  2  a wrong command line

Targets and beams by name (--targets): each line holds four TAB-separated
fields, projectile, energy, target and thickness, e.g.
  p<TAB>50 MeV<TAB>Ni<TAB>1 mg/cm2
  alpha<TAB>5 MeV/u<TAB>Mylar<TAB>12 um
  12C<TAB>100 MeV/u<TAB>C10H8O4 1.39 g/cm3<TAB>6 um
  projectile  p, d, t, he3, alpha, e-, e+, mu-, mu+, pi-, pi+, or an ion by
              mass number and symbol, fully stripped unless a charge follows
              ("12C", "238U 92+")
  energy      @ENERGY_UNITS@ (a unit
              in /u is per u of the projectile's mass)
  target      an element ("Au"), a formula ("C10H8O4", "Ca5(PO4)3F", "CD2"),
              mass fractions ("H 0.111894 O 0.888106", "water 0.5 Mylar 0.5")
              or a named material (water, air, Mylar, Kapton, Havar, CsI,
              BGO, G10, P10, ...), optionally with a density ("1.39 g/cm3"),
              and for a gas a pressure and temperature ("P10 500 mbar 25 C",
              "Ar 1000 Pa -20 C")
  thickness   @THICKNESS_UNITS@ (a length needs
              the target's density)
Each output line starts with the six inputs the form would be given
(T, Z, z, A, t, a; Z and A of a compound are its effective values by Bethe's
rule), TAB-separated, then a TAB and the line the six-field input gives.
Empty lines and lines starting with '#' are copied through. A line that
cannot be read is reported on standard error with its line number, the fault
and where it stands, and gives an empty output line. The theory takes the
foil as thin: where the beam loses more than 5 % of its energy in it, a
note on standard error says so ("note: the beam loses 12 % of its energy in
this foil: the thin-foil theory assumes it keeps it"), and where the beam
stops inside it, a warning says where ("note: 5 MeV alpha stop inside 1 mm
of Al, about 25 um in"); the line is still computed as the form would.
Where the foil is too thin for the chain (b below 1, and the form answers
"inny blad"), a note says so in words ("note: too thin for multiple
scattering: b = 0.8 is below 1 ...").
With --distribution, each block names its line's request after its first
line (and the detector's): "# foil: projectile=p, energy=50 MeV, target=Ni,
thickness=1 mg/cm2".

Energy loss (--energy-loss): lines as for --targets; after a '#' header
line naming the columns, one line per input: the four fields, then
  T_in_MeV, T_out_MeV     the kinetic energy in and out (0 if it stops)
  dE_MeV, T_mean_MeV      the energy lost, the mean energy along the path
                          inside the foil
  sigma_E_MeV             the straggling of T_out (Bohr's variance carried
                          through the thick absorber)
  stopping_MeV_cm2_g      the total stopping power at the entrance, and its
                          parts _electronic_, _nuclear_, _radiative_
  csda_range_g_cm2        the CSDA range at the entrance
  thickness_g_cm2, I_eV   the foil as computed, the mean excitation energy
  kappa, regime           Vavilov's kappa = xi/W_max and the shape it gives
                          (Gaussian, Vavilov, Landau), heavy particles only
  most_probable_loss_MeV  Landau's most probable loss (Landau, Vavilov)
  status                  "passes", or "stops at R g/cm2"
and the messages (the thin-foil note, a mass or density not tabulated).
Numbers have six significant digits and "." as the decimal point. Stopping
powers: Bethe's formula with shell, Bloch, Mott and density-effect
corrections, a low-speed form below 2 MeV/u, effective charges of ions,
ZBL nuclear stopping; electrons and positrons by Berger and Seltzer's
formula with bremsstrahlung; muons and pions with bremsstrahlung, pair
production and photonuclear losses. Energies from 1 keV/u (1 keV for e-,
e+) to 1 TeV/u (1 TeV; 113 TeV for mu, 150 TeV for pi); outside, the line
gives the reason.

The Molière-Bethe model (--scattering): lines as for --targets; after a
'#' header line naming the columns, one line per input: the four fields,
then alpha_born (the largest Born parameter zZ/(137 beta) along the path;
a message warns above 1), charge (z the model uses: for an ion named
without a charge, the mean equilibrium charge in a solid after Nikolaev
and Dmitriev, at the entrance and the exit), chi_c_rad, B, and the widths,
which are not the same quantity:
  theta_1e_deg            the model's exact 1/e angle of the space-angle
                          distribution (the transport solution of that B)
  theta0_mrad             theta_1e / sqrt(2), the projected Gaussian core
  hanson_theta0_mrad      Hanson's closed form chi_c sqrt((B - 1.2)/2)
  highland_theta0_mrad    Highland's formula (PDG form, Tsai's X0): a
                          Gaussian fitted to the central 98 %
  lynch_dahl_theta0_mrad  Lynch and Dahl's Gaussian width, F = 0.98
then x_over_X0, T_out_MeV (the energy the beam leaves with),
form_theta_deg (the form's theta for the same foil) and the messages.
Numbers have six significant digits and "." as the decimal point. With
--distribution, the block of the model's chi_c and B instead. The atomic
electrons (--electrons): fano (the default; Z^2 with Fano's electrons in b,
Gottschalk's Molière/Fano/Hanson form, for projectiles heavier than the
electron, while electrons and positrons keep bethe), bethe (Z(Z+1),
the electrons screened as the nucleus) or none (Z^2, the nucleus alone).

A stack of layers (--stack): one stack per line, TAB-separated: projectile,
energy, then the layers in the beam's order, each a target and its
thickness ("Havar 25 um", "air 1 atm 10 cm", "Au 2 um"), a drift in vacuum
before a layer as "gap 5 cm", and last, optionally, the detector plane
behind the last layer: "detector 1 m 5 mm" (a circle of radius 5 mm) or
"detector 1 m 10 mm x 20 mm". After a '#' header line naming the columns,
one line per layer ("layer 1", ...: T_in_MeV, T_out_MeV, dE_MeV, sigma_E_MeV
carried from layer to layer, x_over_X0) and a summary line ("stack"): the
Molière-Bethe model on the stack as one path (chi_c_rad, B, theta_1e_deg,
theta0_mrad, highland_theta0_mrad with the total x/X0 in its logarithm),
sigma_x_m (the Fermi-Eyges lateral spread at the detector, or at the back
of the stack), the share on a circular detector and the radii r50_m ...
r99_m that hold 50 ... 99 % of the beam (the angular spot seen from the
Fermi-Eyges lever arm, blurred by the displacement independent of the
angle), and form_theta_deg (the form on the layers as one mixture at the
entrance energy). Where the beam stops, the layer says so and nothing is
computed past it. At most 1000 layers and 65536 bytes per line.

Examples:
  printf '50\t28\t1\t58\t1\t1\n' | veltrano-batch
  printf '50\t28\t1\t58\t1\t1\n' | veltrano-batch --distribution
  printf '50\t28\t1\t58\t1\t1\n' | veltrano-batch --distribution --detector 1m,5mm
  printf 'p\t50 MeV\tNi\t1 mg/cm2\n' | veltrano-batch --targets
  printf 'e-\t15.7 MeV\tAu\t18.66 mg/cm2\n' | veltrano-batch --scattering
  printf 'p\t100 MeV\twater\t5 g/cm2\n' | veltrano-batch --energy-loss
)";

// The help text with the unit lists of the core's table.
std::string Help() {
  std::string help(kHelp);
  for (const auto& [mark, list] :
       {std::pair{std::string_view("@ENERGY_UNITS@"),
                  veltrano::targets::UnitList(veltrano::targets::kEnergyUnits)},
        std::pair{std::string_view("@THICKNESS_UNITS@"),
                  veltrano::targets::UnitList(veltrano::targets::kThicknessUnits)}})
    help.replace(help.find(mark), mark.size(), list);
  return help;
}

constexpr std::string_view kDecimalOption = "--decimal-separator";
constexpr std::string_view kGroupOption = "--group-separator";
constexpr std::string_view kDetectorOption = "--detector";
constexpr std::string_view kExcitationOption = "--mean-excitation-energy";

// The option nearest to a mistyped one ("--target": "--targets"), or "".
std::string NearestOption(std::string_view typed) {
  constexpr std::string_view kOptions[] = {"--help",         "--targets",     "--scattering",
                                           "--electrons",    "--stack",       "--energy-loss",
                                           "--distribution", kDetectorOption, kExcitationOption,
                                           kDecimalOption,   kGroupOption};
  typed = typed.substr(0, typed.find('='));
  std::string_view nearest;
  size_t best = veltrano::targets::SuggestionTolerance(typed.size()) + 1;
  for (std::string_view option : kOptions)
    if (const size_t distance = veltrano::targets::EditDistance(typed, option); distance < best) {
      best = distance;
      nearest = option;
    }
  return std::string(nearest);
}

int UsageError(const char* message, const char* argument) {
  std::cerr << "veltrano-batch: " << message << argument
            << "\nTry 'veltrano-batch --help' for more information.\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  veltrano::NumberFormat format = veltrano::ReadRegionalNumberFormat();
  auto output = veltrano::batch::BatchOutput::kResults;
  std::optional<veltrano::Detector> detector;
  bool targets = false;
  bool scattering = false;
  veltrano::moliere_bethe::ModelOptions model;
  bool energyLoss = false;
  bool stackInput = false;
  std::optional<double> meanExcitationEnergy;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << Help();
      return 0;
    }
    if (arg == "--version") {
      std::cout << "veltrano-batch " << veltrano::kVersion << '\n';
      return 0;
    }
    if (arg == "--targets") {
      targets = true;
      continue;
    }
    if (arg == "--scattering") {
      scattering = true;
      continue;
    }
    if (arg == "--electrons") {
      if (i + 1 >= argc) return UsageError("missing value for ", argv[i]);
      const std::string_view value = argv[++i];
      if (value == "fano")
        model.electrons = veltrano::moliere_bethe::Electrons::kFano;
      else if (value == "bethe")
        model.electrons = veltrano::moliere_bethe::Electrons::kBethe;
      else if (value == "none")
        model.electrons = veltrano::moliere_bethe::Electrons::kNone;
      else
        return UsageError("--electrons takes fano, bethe or none, not ", argv[i]);
      continue;
    }
    if (arg == "--stack") {
      stackInput = true;
      continue;
    }
    if (arg == "--energy-loss") {
      energyLoss = true;
      continue;
    }
    if (arg == kExcitationOption ||
        (arg.size() > kExcitationOption.size() && arg.starts_with(kExcitationOption) &&
         arg[kExcitationOption.size()] == '=')) {
      std::string value;
      if (arg == kExcitationOption) {  // --mean-excitation-energy EV
        if (i + 1 >= argc) return UsageError("missing value for ", argv[i]);
        value = argv[++i];
      } else {  // --mean-excitation-energy=EV
        value = std::string(arg.substr(kExcitationOption.size() + 1));
      }
      char* end = nullptr;
      const double I = std::strtod(value.c_str(), &end);
      if (value.empty() || *end != '\0' || !(I > 0.0 && I < 1e5))
        return UsageError("--mean-excitation-energy: not an energy in eV above 0 and below 1e5: ",
                          value.c_str());
      meanExcitationEnergy = I;
      continue;
    }
    if (arg == "--distribution") {
      output = veltrano::batch::BatchOutput::kDistribution;
      continue;
    }
    if (arg == kDetectorOption ||
        (arg.size() > kDetectorOption.size() && arg.starts_with(kDetectorOption) &&
         arg[kDetectorOption.size()] == '=')) {
      std::string_view value;
      if (arg == kDetectorOption) {  // --detector L,APERTURE
        if (i + 1 >= argc) return UsageError("missing value for ", argv[i]);
        value = argv[++i];
      } else {  // --detector=L,APERTURE
        value = arg.substr(kDetectorOption.size() + 1);
      }
      std::string problem;
      detector = veltrano::ParseDetector(value, problem);
      if (!detector) return UsageError("--detector: ", problem.c_str());
      continue;
    }
    bool matched = false;
    for (auto [option, target] : {std::pair{kDecimalOption, &format.decimalSeparator},
                                  std::pair{kGroupOption, &format.groupSeparator}}) {
      if (arg == option) {  // --option S
        if (i + 1 >= argc) return UsageError("missing value for ", argv[i]);
        *target = argv[++i];
        matched = true;
      } else if (arg.size() > option.size() && arg.starts_with(option) &&
                 arg[option.size()] == '=') {  // --option=S
        *target = arg.substr(option.size() + 1);
        matched = true;
      }
    }
    if (matched) continue;
    const std::string nearest = NearestOption(arg);
    if (!nearest.empty())
      return UsageError("unknown argument ",
                        (std::string(arg) + "; did you mean " + nearest + "?").c_str());
    return UsageError("unknown argument ", argv[i]);
  }
  if (detector && output != veltrano::batch::BatchOutput::kDistribution)
    return UsageError("--detector needs --distribution", "");
  if (format.decimalSeparator.empty())
    return UsageError("the decimal separator must not be empty", "");
  std::ios::sync_with_stdio(false);
  // On a terminal an escape sequence from the input would be obeyed, not shown.
  const auto controls = isatty(STDOUT_FILENO) ? veltrano::batch::ControlCharacters::kEscaped
                                              : veltrano::batch::ControlCharacters::kAsTheyAre;
  if (stackInput) return veltrano::batch::RunStackBatch(std::cin, std::cout, std::cerr, controls);
  if (energyLoss) {
    if (output != veltrano::batch::BatchOutput::kResults || scattering)
      return UsageError("--energy-loss takes neither --distribution nor --scattering", "");
    return veltrano::batch::RunEnergyLossBatch(std::cin, std::cout, std::cerr, controls,
                                               meanExcitationEnergy);
  }
  if (meanExcitationEnergy) return UsageError("--mean-excitation-energy needs --energy-loss", "");
  if (scattering)
    return veltrano::batch::RunScatteringBatch(std::cin, std::cout, std::cerr, output, controls,
                                               detector, model);
  if (targets)
    return veltrano::batch::RunTargetBatch(std::cin, std::cout, std::cerr, format, output, controls,
                                           detector);
  return veltrano::batch::RunBatch(std::cin, std::cout, std::cerr, format, output, controls,
                                   detector);
}

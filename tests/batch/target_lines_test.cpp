// veltrano-batch --targets: four named fields in, the six-field batch's
// line for the six inputs out.
#include "batch/target_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace veltrano::batch {
namespace {

struct BatchRun {
  std::string out;
  std::string err;
  int status;
};

BatchRun RunTargets(const std::string& input, const NumberFormat& format = {},
                    BatchOutput output = BatchOutput::kResults) {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunTargetBatch(in, out, err, format, output);
  return {out.str(), err.str(), status};
}

BatchRun RunSixFields(const std::string& input, const NumberFormat& format = {},
                      BatchOutput output = BatchOutput::kResults) {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunBatch(in, out, err, format, output);
  return {out.str(), err.str(), status};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The first six fields of a --targets line, as a six-field input line, and
// the rest.
std::pair<std::string, std::string> SplitAfterSix(const std::string& line) {
  size_t at = 0;
  for (int i = 0; i < 6; ++i) at = line.find('\t', at) + 1;
  return {line.substr(0, at - 1), line.substr(at)};
}

const char* const kLines[] = {
    "p\t50 MeV\tNi\t1 mg/cm2",
    "alpha\t5 MeV/u\tMylar\t12 um",
    "12C\t100 MeV/u\tC10H8O4 1.39 g/cm3\t6 um",
    "p\t50 MeV\twater\t1 mg/cm2",
    "p\t50 MeV\tair\t1 mg/cm2",
    "d\t10 MeV\tCD2\t0.1 mg/cm2",
    "238U 92+\t1 GeV/u\tPb\t1 g/cm2",
    "e-\t1 GeV\tAu\t100 um",
    "p\t1 keV\tAu\t1 um",              // fails in the chain: the form's message follows
    "p\t50 MeV\tHavar\t0.001 ug/cm2",  // too thin: b below 1
};

TEST(TargetBatch, EachLineIsTheSixFieldBatchsLineForItsInputs) {
  for (const NumberFormat& format : {NumberFormat{".", ""}, NumberFormat{",", "."}}) {
    std::string input;
    for (const char* line : kLines) input += std::string(line) + "\n";
    const BatchRun run = RunTargets(input, format);
    EXPECT_EQ(run.status, 0);
    // Only the foil too thin for the chain has a note.
    EXPECT_TRUE(run.err.starts_with(
        "veltrano-batch: line 10: note: too thin for multiple scattering: b = "))
        << run.err;
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), std::size(kLines));
    for (const std::string& line : lines) {
      const auto [six, rest] = SplitAfterSix(line);
      const BatchRun direct = RunSixFields(six + "\n", format);
      EXPECT_EQ(rest + "\n", direct.out) << line;
    }
  }
}

TEST(TargetBatch, NickelGivesTheElementsOwnNumbers) {
  const BatchRun run = RunTargets("p\t50 MeV\tNi\t1 mg/cm2\n");
  const auto [six, rest] = SplitAfterSix(Lines(run.out).at(0));
  EXPECT_EQ(six, "50\t28\t1\t58.6934\t1\t0.999992633491744");
  EXPECT_EQ(rest + "\n", RunSixFields("50\t28\t1\t58.6934\t1\t0.999992633491744\n").out);
}

TEST(TargetBatch, CommentsAndEmptyLinesAreCopiedThrough) {
  const std::string input = "# foils\n\np\t50 MeV\tNi\t1 mg/cm2\n  # indented is no comment\n#\r\n";
  const BatchRun run = RunTargets(input);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "# foils");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[3], "");   // the indented line is read, and has one field
  EXPECT_EQ(lines[4], "#");  // without its carriage return, as the six-field batch
  EXPECT_NE(run.err.find("line 4: expected 4 TAB-separated fields"), std::string::npos) << run.err;
  EXPECT_EQ(run.status, 1);
}

struct BadLine {
  const char* line;
  const char* error;
};

class BadTargetLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadTargetLine, IsReportedWithItsNumberAndTheOthersComputed) {
  const std::string good = "p\t50 MeV\tNi\t1 mg/cm2\n";
  const BatchRun run = RunTargets(good + GetParam().line + "\n" + good);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, std::string("veltrano-batch: line 2: ") + GetParam().error + "\n");
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[0], lines[2]);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadTargetLine,
    ::testing::Values(
        BadLine{"p\t50 MeV\tNi",
                "expected 4 TAB-separated fields (projectile, energy, target, "
                "thickness), found 3"},
        BadLine{"q\t50 MeV\tNi\t1 mg/cm2",
                "projectile: unknown projectile 'q': p, d, t, he3, alpha, e-, e+, mu-, mu+, pi-, "
                "pi+, or an ion such as 12C (at character 1)"},
        BadLine{"p\t50\tNi\t1 mg/cm2",
                "energy: the energy needs a unit: MeV, GeV, TeV, keV, MeV/u, GeV/u or TeV/u (at "
                "character 3)"},
        BadLine{"p\t50 MeV\tC10H8Xo4\t1 mg/cm2",
                "target: unknown element symbol 'Xo' (at character 6)"},
        BadLine{
            "p\t50 MeV\tH 0.5 O 0.4\t1 mg/cm2",
            "target: the mass fractions add up to 0.900000, not 1 (within 1e-4) (at character 1)"},
        BadLine{"p\t50 MeV\tC10H8O4\t12 um",
                "thickness: a thickness in units of length needs the density of C10H8O4: give it "
                "in g/cm3 after the target ('C10H8O4 <density> g/cm3'), or give the thickness in "
                "mg/cm2"},
        BadLine{"p\t50 MeV\tNi\t-1 mg/cm2",
                "thickness: the thickness must be above zero (at character 1)"}));

// Lines a reader could take for something else: each with the thickness in
// mg/cm² it gives, the line it must give the same six inputs as, or the
// fault it must name.
struct ReaderCase {
  const char* line;
  double milligrams;   // the fifth input, t; 0 where not checked
  const char* sameAs;  // "" where not checked
  const char* error;   // "" for a line that reads
};

class ReaderEdge : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderEdge, IsReadAsMeantOrNamesItsFault) {
  const ReaderCase& c = GetParam();
  const BatchRun run = RunTargets(std::string(c.line) + "\n");
  if (*c.error) {
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string("veltrano-batch: line 1: ") + c.error + "\n");
    return;
  }
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string six = SplitAfterSix(Lines(run.out).at(0)).first;
  const std::vector<std::string_view> fields = SplitFields(six);
  ASSERT_EQ(fields.size(), 6u);
  if (c.milligrams > 0) {
    EXPECT_NEAR(std::stod(std::string(fields[4])), c.milligrams, 1e-14 * c.milligrams);
  }
  if (*c.sameAs) {
    EXPECT_EQ(six, SplitAfterSix(Lines(RunTargets(std::string(c.sameAs) + "\n").out).at(0)).first);
  }
}

// Argon's density at 20 °C and 1013.25 hPa, g/cm³; 1 mm of it in mg/cm².
constexpr double kArgon = 1.66201e-3;
constexpr double kArgonMillimetre = kArgon * 0.1 * 1e3;

INSTANTIATE_TEST_SUITE_P(
    Lines, ReaderEdge,
    ::testing::Values(
        // Pa and K after a number: pressure and temperature, not protactinium and potassium.
        ReaderCase{"p\t50 MeV\tAr 1000 Pa 300 K\t1 mm",
                   kArgonMillimetre * 1000 / 101325 * 293.15 / 300, "", ""},
        // A Celsius temperature below zero.
        ReaderCase{"p\t50 MeV\tAr 1 atm -20 C\t1 mm", kArgonMillimetre * 293.15 / 253.15, "", ""},
        // A mixture that begins with a named material.
        ReaderCase{"p\t50 MeV\twater 0.5 Mylar 0.5\t1 mg/cm2", 1,
                   "p\t50 MeV\tH2O 0.5 C10H8O4 0.5\t1 mg/cm2", ""},
        ReaderCase{"p\t50 MeV\tC2H4 0.5 Mylar 0.5\t1 mg/cm2", 1,
                   "p\t50 MeV\tpolyethylene 0.5 Mylar 0.5\t1 mg/cm2", ""},
        // Numbers beyond a double's range are named under their own field.
        ReaderCase{"p\t1e308 GeV\tAu\t1 mg/cm2", 0, "",
                   "energy: the kinetic energy is out of range"},
        ReaderCase{"p\t50 MeV\tAu\t1e306 g/cm2", 0, "",
                   "thickness: the thickness is beyond the largest mass per area a double holds "
                   "(1.8e308 mg/cm2)"},
        ReaderCase{"p\t50 MeV\tAu 1e306 g/cm3\t1 cm", 0, "",
                   "thickness: the thickness is beyond the largest mass per area a double holds "
                   "(1.8e308 mg/cm2)"},
        // A material of the table is read with its own density, and a
        // mistyped one is answered with the name meant.
        ReaderCase{"p\t50 MeV\tCsI\t1 mm", 451, "p\t50 MeV\tCsI 4.51 g/cm3\t1 mm", ""},
        ReaderCase{"p\t50 MeV\tKaptn\t1 mm", 0, "",
                   "target: unknown element symbol 'Ka'; did you mean Kapton? (at character 1)"},
        // Muons through metres of matter: TeV, TeV/u and the metre, which is
        // a thousand millimetres and no spelling of them.
        ReaderCase{"mu-\t1 TeV\twater\t10 m", 1e6, "mu-\t1000000 MeV\twater\t1000 g/cm2", ""},
        ReaderCase{"mu+\t1 TeV\tAl\t1 m", 269890, "mu+\t1000 GeV\tAl\t1000 mm", ""},
        ReaderCase{"mu+\t1 TeV\tAl\t1 mm", 269.89, "mu+\t1000 GeV\tAl\t0.001 m", ""},
        ReaderCase{"alpha\t2 TeV/u\tAu\t1 mg/cm2", 1, "alpha\t2000 GeV/u\tAu\t1 mg/cm2", ""},
        ReaderCase{"p\t50 MeV\tAu\t1 km", 0, "",
                   "thickness: unknown thickness unit 'km': mg/cm2, g/cm2, ug/cm2, um, nm, mm, cm "
                   "or m (at character 3)"}));

// The form answers "inny blad" where b < 1; the line keeps the form's
// message, and a note says why in words.
TEST(TargetBatch, AFoilTooThinForTheChainIsExplained) {
  const BatchRun run = RunTargets("p\t50 MeV\tNi\t1e-5 mg/cm2\np\t50 MeV\tNi\t1 mg/cm2\n");
  EXPECT_EQ(run.status, 0);
  const std::string note = "veltrano-batch: line 1: note: too thin for multiple scattering: b = ";
  ASSERT_EQ(run.err.find(note), 0u) << run.err;
  const double b = std::stod(run.err.substr(note.size()));
  // b of 50 MeV protons through 1 mg/cm² of Z = 28, A = 58, grown by ln(t/A):
  // the note's four digits.
  EXPECT_NEAR(b, 3.58390608300555 + std::log(1e-5 * 58 / 58.6934), 1e-3);
  EXPECT_NE(run.err.find(" is below 1 (B - ln B = b has no root), and the form answers \"inny "
                         "blad\"\n"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("line 2"), std::string::npos) << run.err;
  EXPECT_TRUE(Lines(run.out).at(0).ends_with("inny blad")) << run.out;
}

TEST(TargetBatch, AMassNumberTimesUIsNoted) {
  const BatchRun run = RunTargets("54Cr\t10 MeV/u\tC\t1 mg/cm2\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "veltrano-batch: line 1: note: no tabulated mass for 54Cr: its rest energy is taken "
            "as its mass number times u, 54 u\n");
}

// The six-field batch's blocks, each with the request it answers named
// after its first line.
TEST(TargetBatch, DistributionBlocksAreTheSixFieldBatchsWithTheirRequest) {
  const std::string named = "p\t50 MeV\tMylar\t10 um\nq\t1 MeV\tNi\t1 mg/cm2\n";
  std::string out = RunTargets(named, {}, BatchOutput::kDistribution).out;
  const BatchRun lines = RunTargets("p\t50 MeV\tMylar\t10 um\n");
  const auto [inputs, rest] = SplitAfterSix(Lines(lines.out).at(0));
  const BatchRun direct = RunSixFields(inputs + "\n", {}, BatchOutput::kDistribution);
  const std::string request =
      "# foil: projectile=p, energy=50 MeV, target=Mylar, thickness=10 um\n";
  // After the block's "# format 2" and "# line 1: ..." lines.
  const size_t firstLinesEnd = direct.out.find('\n', direct.out.find('\n') + 1) + 1;
  ASSERT_EQ(out.find(request), firstLinesEnd);
  out.erase(firstLinesEnd, request.size());
  ASSERT_GT(out.size(), direct.out.size());
  EXPECT_EQ(out.substr(0, direct.out.size()), direct.out);
  const size_t second =
      out.find("\n\n\n# format 2\n# line 2: no distribution: projectile: unknown projectile 'q'");
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(out.substr(out.find('\n', second + 14)),
            "\n# foil: projectile=q, energy=1 MeV, target=Ni, thickness=1 mg/cm2\n");
  EXPECT_EQ(RunTargets(named, {}, BatchOutput::kDistribution).status, 1);
}

// With a detector, the detector line ends with the rms displacement inside
// the foil, σx = θ₀ t / √3 (θ₀ = θ_1/e / √2 of the curve), wherever the
// foil's geometric thickness t is known: a length, or a mass per area with
// the target's density (given or tabulated); otherwise the line ends with
// r99 as the six-field batch writes it.
struct DisplacementCase {
  std::string line;
  std::optional<double> thicknessMetres;
};

class DetectorLineOfATarget : public ::testing::TestWithParam<DisplacementCase> {};

TEST_P(DetectorLineOfATarget, EndsWithTheDisplacementWhereTheThicknessIsKnown) {
  std::istringstream in(GetParam().line + "\n");
  std::ostringstream out, err;
  const Detector detector{1, {Aperture::Shape::kCircle, 5e-3, 0, 0}};
  ASSERT_EQ(RunTargetBatch(in, out, err, {}, BatchOutput::kDistribution,
                           ControlCharacters::kAsTheyAre, detector),
            0)
      << err.str();
  const std::vector<std::string> lines = Lines(out.str());
  ASSERT_GT(lines.size(), 4u);
  const std::string& detectorLine = lines[2];
  ASSERT_TRUE(detectorLine.starts_with("# detector: L=1 m")) << detectorLine;
  EXPECT_TRUE(lines[3].starts_with("# foil: projectile=")) << lines[3];
  const size_t tail = detectorLine.find(", sigma_x=");
  if (!GetParam().thicknessMetres) {
    EXPECT_EQ(tail, std::string::npos) << detectorLine;
    EXPECT_TRUE(detectorLine.ends_with(" m") && detectorLine.find(", r99=") != std::string::npos)
        << detectorLine;
    return;
  }
  ASSERT_NE(tail, std::string::npos) << detectorLine;
  ASSERT_TRUE(detectorLine.ends_with(" m")) << detectorLine;
  const double sigmaX = std::stod(detectorLine.substr(tail + 10));
  const size_t e = lines[1].find("theta_1/e=");
  ASSERT_NE(e, std::string::npos) << lines[1];
  const double oneOverE = std::stod(lines[1].substr(e + 10)) * std::numbers::pi / 180;
  const double expected =
      oneOverE / std::numbers::sqrt2 * *GetParam().thicknessMetres / std::numbers::sqrt3;
  EXPECT_NEAR(sigmaX, expected, 1e-13 * expected) << detectorLine;
}

INSTANTIATE_TEST_SUITE_P(
    KnownAndUnknownThickness, DetectorLineOfATarget,
    ::testing::Values(DisplacementCase{"alpha\t5 MeV/u\tMylar\t12 um", 12e-6},
                      DisplacementCase{"p\t50 MeV\tNi 8.9 g/cm3\t1 mg/cm2", 1e-5 / 8.9},
                      DisplacementCase{"p\t50 MeV\tNi\t1 mg/cm2", 1e-5 / 8.902},
                      DisplacementCase{"p\t50 MeV\tC10H8O4\t1 mg/cm2", std::nullopt}));

}  // namespace
}  // namespace veltrano::batch

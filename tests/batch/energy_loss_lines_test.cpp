// veltrano-batch --energy-loss and the thin-foil guard of --targets.
#include "batch/energy_loss_lines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "batch/target_lines.h"
#include "tests/batch/tsv_columns.h"

namespace veltrano::batch {
namespace {

std::string Column(const std::string& line, const std::string& name) {
  return ColumnUnder(EnergyLossHeader(), line, name);
}

TEST(EnergyLossLines, ProtonsThroughWaterLeaveWithTheirStraggling) {
  const std::string line = EnergyLossLine("p\t100 MeV\twater\t5 g/cm2");
  EXPECT_EQ(Split(line).size(), Split(EnergyLossHeader()).size());
  EXPECT_EQ(Column(line, "T_in_MeV"), "100");
  EXPECT_EQ(Column(line, "status"), "passes");
  EXPECT_EQ(Column(line, "I_eV"), "75");
  const double out = std::stod(Column(line, "T_out_MeV"));
  EXPECT_GT(out, 50.0);
  EXPECT_LT(out, 60.0);
  EXPECT_DOUBLE_EQ(std::stod(Column(line, "dE_MeV")) + out, 100.0);
  EXPECT_GT(std::stod(Column(line, "sigma_E_MeV")), 0.5);
  EXPECT_NEAR(std::stod(Column(line, "csda_range_g_cm2")), 7.718, 0.04);
  EXPECT_NE(Column(line, "messages").find("loses 44 % of its energy"), std::string::npos);
}

TEST(EnergyLossLines, TakeAGivenMeanExcitationEnergy) {
  const std::string table = EnergyLossLine("p\t10 MeV\twater\t1 mg/cm2");
  const std::string given = EnergyLossLine("p\t10 MeV\twater\t1 mg/cm2", 80.0);
  EXPECT_EQ(Column(given, "I_eV"), "80");
  // A higher I stops less: ln(2mc²β²γ²W_max/I²) is smaller.
  EXPECT_LT(std::stod(Column(given, "stopping_electronic_MeV_cm2_g")),
            std::stod(Column(table, "stopping_electronic_MeV_cm2_g")));
  EXPECT_EQ(EnergyLossLine("p\t10 MeV\twater\t1 mg/cm2"), table);  // the table's own I again
}

TEST(EnergyLossLines, AlphaStopInsideTheFoilAndSayWhere) {
  const std::string line = EnergyLossLine("alpha\t5 MeV\tAl\t1 mm");
  EXPECT_EQ(Column(line, "T_out_MeV"), "0");
  EXPECT_EQ(Column(line, "sigma_E_MeV"), "");
  EXPECT_EQ(Column(line, "status").rfind("stops at 0.00", 0), 0u) << line;
  EXPECT_NE(Column(line, "messages").find("5 MeV α stop inside 1 mm of Al, about "),
            std::string::npos)
      << line;
}

TEST(EnergyLossLines, BadLinesNameTheirFaultAndTheOthersGoOn) {
  std::istringstream in(
      "p\t1e300 MeV\tAu\t1 mm\n# comment\np\t50 MeV\n\np\t10 MeV\tAu\t1 mg/cm2\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunEnergyLossBatch(in, out, err), 1);
  std::vector<std::string> lines;
  std::istringstream written(out.str());
  for (std::string line; std::getline(written, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], EnergyLossHeader());
  EXPECT_EQ(Split(lines[1]).size(), Split(EnergyLossHeader()).size());
  EXPECT_NE(Column(lines[1], "messages").find("above the most"), std::string::npos);
  EXPECT_EQ(lines[2], "# comment");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(Column(lines[5], "status"), "passes");
  EXPECT_NE(err.str().find("line 1: the energy 1e+300 MeV"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("line 3: expected 4 TAB-separated fields"), std::string::npos);
  EXPECT_EQ(out.str().find("nan"), std::string::npos);
  EXPECT_EQ(out.str().find("inf"), std::string::npos);
}

// The guard in --targets: a note of the foil request for a foil that is not
// thin, none for a thin one.
TEST(TargetLines, CarryTheThinFoilGuard) {
  const struct {
    const char* line;
    const char* note;  // nullptr: no note
  } cases[] = {{"alpha\t5 MeV\tAl\t1 mm", "5 MeV α stop inside 1 mm of Al, about "},
               {"p\t1 MeV\tAu\t1 mm", "1 MeV protons stop inside 1 mm of Au, about "},
               {"p\t50 MeV\tAu\t2 mm",
                "the beam loses 57 % of its energy in this foil: "
                "the thin-foil theory assumes it keeps it"},
               {"p\t50 MeV\tNi\t1 mg/cm2", nullptr}};
  for (const auto& c : cases) {
    const FoilRequest request = ReadTargetLine(c.line);
    const std::vector<std::string>& notes = request.notes;
    if (!c.note) {
      EXPECT_TRUE(notes.empty()) << c.line;
      continue;
    }
    ASSERT_EQ(notes.size(), 1u) << c.line;
    EXPECT_EQ(notes[0].rfind(c.note, 0), 0u) << notes[0];
  }
}

}  // namespace
}  // namespace veltrano::batch

// The data tables: complete, ordered, every material readable.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "scattering/targets/elements.h"
#include "scattering/targets/materials.h"
#include "scattering/targets/target.h"

namespace veltrano::targets {
namespace {

TEST(Elements, AreHydrogenToCaliforniumInOrder) {
  const auto elements = Elements();
  ASSERT_EQ(elements.size(), 98u);
  std::set<std::string_view> symbols;
  for (size_t i = 0; i < elements.size(); ++i) {
    const Element& e = elements[i];
    EXPECT_EQ(e.Z, static_cast<int>(i + 1));
    EXPECT_TRUE(symbols.insert(e.symbol).second) << e.symbol;
    EXPECT_EQ(FindElement(e.symbol), &e);
    EXPECT_EQ(ElementOfZ(e.Z), &e);
    // A standard atomic weight lies within 2.6 u of 2.0–2.6 Z (H: 1.008).
    EXPECT_GT(e.atomicWeight, 1.0 * e.Z) << e.symbol;
    EXPECT_LT(e.atomicWeight, 2.7 * e.Z + 1) << e.symbol;
    EXPECT_EQ(std::stod(std::string(e.atomicWeightText)), e.atomicWeight) << e.symbol;
    EXPECT_GT(e.density, 0.0) << e.symbol;
    EXPECT_EQ(e.gas, e.density < 0.01) << e.symbol;
    EXPECT_GT(e.meanExcitationEnergy, 10.0 * e.Z * 0.8) << e.symbol;  // I ≈ 10 Z eV
    EXPECT_LT(e.meanExcitationEnergy, 10.0 * e.Z * 2.5) << e.symbol;
  }
  EXPECT_EQ(FindElement("CO"), nullptr);
  EXPECT_EQ(FindElement("D")->Z, 1);
  EXPECT_EQ(ElementOfZ(0), nullptr);
  EXPECT_EQ(ElementOfZ(99), nullptr);
}

TEST(Materials, ReadAsTargetsWithTheirDensity) {
  std::set<std::string> names;
  for (const Material& m : Materials()) {
    SCOPED_TRACE(std::string(m.name));
    EXPECT_TRUE(names.insert(std::string(m.name)).second);
    EXPECT_FALSE(m.source.empty());
    EXPECT_GT(m.density, 0.0);
    EXPECT_EQ(m.gas, m.density < 0.01);
    std::string_view aliases = m.aliases;
    while (!aliases.empty()) {
      const size_t bar = aliases.find('|');
      EXPECT_EQ(FindMaterial(aliases.substr(0, bar)), &m) << aliases.substr(0, bar);
      aliases = bar == std::string_view::npos ? std::string_view() : aliases.substr(bar + 1);
    }
    const Target target = ParseTarget(m.name);
    EXPECT_EQ(target.material, &m);
    EXPECT_EQ(target.density, m.density);
    double shares = 0.0, masses = 0.0;
    for (const TargetComponent& c : target.components)
      shares += c.chiShare, masses += c.massFraction;
    EXPECT_NEAR(shares, 1.0, 1e-15);
    EXPECT_NEAR(masses, 1.0, 1e-15);
    EXPECT_GT(target.meanExcitationEnergy, 19.0);
  }
  // Every alias finds its material, in any case.
  EXPECT_EQ(FindMaterial("TEFLON")->name, "PTFE");
  EXPECT_EQ(FindMaterial("Polyimide")->name, "Kapton");
  EXPECT_EQ(FindMaterial("no such"), nullptr);
  EXPECT_EQ(FindMaterial(""), nullptr);
}

TEST(Materials, MassFractionsMatchTheirFormulas) {
  // The air of the table against its NIST mass fractions; PVT's 8.5 % of
  // hydrogen is that of C9H10 (vinyltoluene) within 0.05 %.
  const Target air = ParseTarget("air");
  ASSERT_EQ(air.components.size(), 4u);
  EXPECT_NEAR(air.components[1].massFraction, 0.755268, 1e-12);
  const Target pvt = ParseTarget("PVT");
  const Target vinyltoluene = ParseTarget("C9H10");
  EXPECT_NEAR(pvt.components[0].massFraction, vinyltoluene.components[0].massFraction, 5e-4);
}

}  // namespace
}  // namespace veltrano::targets

#include "scattering/stack/stack.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "scattering/distribution/detector.h"
#include "scattering/moliere_bethe/foil_scattering.h"
#include "scattering/targets/quantities.h"
#include "tests/support/case_name.h"

namespace veltrano::stack {
namespace {

stack::Layer LayerOf(const std::string& target, double gPerCm2, double gap = 0) {
  Layer layer{targets::ParseTarget(target), gPerCm2, std::nullopt, gap};
  if (layer.target.density) layer.thicknessMetres = gPerCm2 / *layer.target.density / 100;
  return layer;
}

StackRequest Request(const std::string& beam, double T, std::vector<Layer> layers) {
  StackRequest request;
  request.beam = targets::ParseBeam(beam);
  request.kineticEnergyMeV = T;
  request.layers = std::move(layers);
  return request;
}

void ExpectRelative(double actual, double expected, double tolerance) {
  EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected));
}

// A stack of one layer is the foil.
TEST(Stack, OfOneLayerIsTheFoil) {
  const StackResult stack = EvaluateStack(Request("p", 158.6, {LayerOf("Al", 11.19)}));
  const moliere_bethe::FoilScattering foil = moliere_bethe::ScatterThroughFoil(
      targets::ParseBeam("p"), {158.6, &targets::kUnitMeV}, targets::ParseTarget("Al"),
      {11.19, &targets::kUnitGramPerCm2});
  ASSERT_TRUE(stack.scattering && stack.scattering->B && foil.model.B);
  ExpectRelative(*stack.scattering->B, *foil.model.B, 1e-14);
  ExpectRelative(*stack.scattering->theta1e, *foil.model.theta1e, 1e-14);
  ExpectRelative(*stack.scattering->highlandTheta0, *foil.model.highlandTheta0, 1e-14);
  ExpectRelative(stack.layers[0].exitEnergy, foil.model.exitEnergyMeV, 1e-14);
  ASSERT_TRUE(stack.formThetaDegrees && foil.formThetaDegrees);
  EXPECT_EQ(*stack.formThetaDegrees, *foil.formThetaDegrees);
}

// Splitting a layer in two with no gap changes nothing but the layer count:
// the energy, its spread, the width and the lateral spread.
TEST(Stack, SplitLayerGivesTheSameResults) {
  StackRequest whole = Request("p", 158.6, {LayerOf("Al", 10)});
  StackRequest halves = Request("p", 158.6, {LayerOf("Al", 5), LayerOf("Al", 5)});
  whole.detectorDistanceMetres = halves.detectorDistanceMetres = 1.0;
  const StackResult one = EvaluateStack(whole);
  const StackResult two = EvaluateStack(halves);
  // The second half reads the range table from the energy the first left
  // with: the energy loss hands over within about 1e-7 of the whole layer's
  // path, which bounds the agreement of the widths (the path integral itself
  // holds 1e-8).
  ExpectRelative(two.layers[1].exitEnergy, one.layers[0].exitEnergy, 1e-7);
  ExpectRelative(two.layers[1].energySpread, one.layers[0].energySpread, 0.01);
  ExpectRelative(*two.scattering->B, *one.scattering->B, 1e-6);
  ExpectRelative(*two.scattering->theta1e, *one.scattering->theta1e, 1e-6);
  ExpectRelative(*two.scattering->highlandTheta0, *one.scattering->highlandTheta0, 1e-6);
  ASSERT_TRUE(one.moments && two.moments);
  ExpectRelative(two.moments->a1, one.moments->a1, 1e-6);
  ExpectRelative(two.moments->a2, one.moments->a2, 1e-6);
}

// Without energy loss the stack is the mixture of its layers by areal
// density, for the model and for the form; the order of the layers then
// does not matter. With energy loss it does.
TEST(Stack, WithoutEnergyLossIsTheMixture) {
  StackRequest stack = Request("p", 20, {LayerOf("Al", 0.010), LayerOf("Au", 0.005)});
  stack.energyLoss = false;
  StackRequest mixture = Request("p", 20, {LayerOf("Al 0.666666666667 Au 0.333333333333", 0.015)});
  mixture.energyLoss = false;
  StackRequest swapped = stack;
  std::swap(swapped.layers[0], swapped.layers[1]);
  const StackResult s = EvaluateStack(stack);
  const StackResult m = EvaluateStack(mixture);
  const StackResult w = EvaluateStack(swapped);
  ExpectRelative(s.scattering->chiC, m.scattering->chiC, 1e-11);
  ExpectRelative(*s.scattering->B, *m.scattering->B, 1e-11);
  ExpectRelative(*s.formThetaDegrees, *m.formThetaDegrees, 1e-9);
  EXPECT_DOUBLE_EQ(*w.scattering->B, *s.scattering->B);

  stack.energyLoss = swapped.energyLoss = true;
  const StackResult slowing = EvaluateStack(stack);
  const StackResult slowingSwapped = EvaluateStack(swapped);
  // The gold scatters more where the protons are slower: behind the
  // aluminium.
  EXPECT_GT(slowing.scattering->chiC, slowingSwapped.scattering->chiC * 1.001);
}

TEST(Stack, SaysInWhichLayerTheBeamStops) {
  const StackResult r = EvaluateStack(
      Request("p", 10, {LayerOf("Mylar", 0.010), LayerOf("Al", 1), LayerOf("Au", 1)}));
  ASSERT_EQ(r.stoppedIn, std::optional<std::size_t>(1));
  EXPECT_EQ(r.layers.size(), 2u);
  EXPECT_TRUE(r.layers[1].stops);
  EXPECT_GT(r.layers[1].stopDepth, 0.1);
  EXPECT_FALSE(r.scattering.has_value());
  ASSERT_FALSE(r.messages.empty());
  EXPECT_EQ(r.messages.back().rfind("the beam stops in layer 2 (Al)", 0), 0u);
}

// A uniform scattering power over a layer of thickness t, a plane D behind
// it (L = t + D from its front): A₀ = θ₀², A₁ = θ₀² (L − t/2),
// A₂ = θ₀² (L² − L t + t²/3); at its back σx = θ₀ t/√3.
struct MomentCase {
  const char* name;
  double gap;       // before the layer, m: moves nothing at the plane
  double distance;  // D, m
};

class FermiEygesTest : public testing::TestWithParam<MomentCase> {};

TEST_P(FermiEygesTest, FollowsAUniformLayer) {
  StackRequest request = Request("p", 50, {LayerOf("Ni", 0.5, GetParam().gap)});
  request.energyLoss = false;
  if (GetParam().distance > 0) request.detectorDistanceMetres = GetParam().distance;
  const StackResult r = EvaluateStack(request);
  ASSERT_TRUE(r.moments);
  const double theta0 = *r.scattering->theta0;
  const double t = *request.layers[0].thicknessMetres;
  const double L = t + GetParam().distance;
  ExpectRelative(r.moments->a0, theta0 * theta0, 1e-14);
  ExpectRelative(r.moments->a1, theta0 * theta0 * (L - t / 2), 1e-12);
  ExpectRelative(r.moments->a2, theta0 * theta0 * (L * L - L * t + t * t / 3), 1e-12);
  if (GetParam().distance == 0)
    ExpectRelative(std::sqrt(r.moments->a2), LateralDisplacementRms(theta0, t), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Planes, FermiEygesTest,
                         testing::Values(MomentCase{"at_the_back", 0, 0},
                                         MomentCase{"one_metre_behind", 0, 1},
                                         MomentCase{"after_a_gap", 0.3, 1}),
                         test_support::CaseName());

TEST(Stack, NeedsGeometricThicknessesForTheMoments) {
  Layer layer = LayerOf("Al", 0.01);
  layer.thicknessMetres.reset();
  const StackResult r = EvaluateStack(Request("p", 50, {layer}));
  EXPECT_FALSE(r.moments.has_value());
  EXPECT_TRUE(r.scattering && r.scattering->B);
}

TEST(Stack, RefusesWhatIsNoStack) {
  EXPECT_THROW(EvaluateStack(Request("p", 50, {})), std::invalid_argument);
  EXPECT_THROW(EvaluateStack(Request("p", 0, {LayerOf("Al", 1)})), std::invalid_argument);
  EXPECT_THROW(EvaluateStack(Request("p", 50, {LayerOf("Al", 0)})), std::invalid_argument);
  EXPECT_THROW(EvaluateStack(Request("p", 50, {LayerOf("Al", 1, -1)})), std::invalid_argument);
}

}  // namespace
}  // namespace veltrano::stack

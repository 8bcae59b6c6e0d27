#include "python/distribution_binding.h"

#include <cmath>
#include <numbers>

#include "scattering/distribution/distribution_block.h"
#include "scattering/distribution/distribution_table.h"

namespace py = pybind11;

namespace veltrano::python {

namespace {

// The batch's rule: no table where θ, B or χc leave its range, with the
// reason the block's "no distribution:" line gives.
const DistributionSource& WithinRange(const DistributionSource& source) {
  if (const std::optional<std::string> why = WhyNoTable(source))
    throw py::value_error("no distribution: " + *why);
  return source;
}

}  // namespace

DistributionSource SourceOf(const PythonResult& result) {
  std::string failure;
  const std::optional<DistributionSource> source = DistributionSourceOf(result.outcome, failure);
  if (!source) throw py::value_error("no distribution: " + failure);
  return WithinRange(*source);
}

PythonDistribution::PythonDistribution(const DistributionSource& source,
                                       const std::optional<Detector>& detector,
                                       std::optional<double> foilThicknessMetres)
    : source_(WithinRange(source)), curve_(source.chiC, source.B), detector_(detector) {
  if (const std::optional<std::string> why = WhyNoDensities(curve_, source_.formThetaDegrees))
    throw py::value_error("no distribution: " + *why);
  std::vector<DistributionRow> rows;
  {
    // The rows and the detector's view take a few milliseconds.
    py::gil_scoped_release unlocked;
    rows = Tabulate(curve_, source_.formThetaDegrees,
                    detector ? TableColumns::kWithProjected : TableColumns::kSpaceAngle);
    if (detector) {
      view_ = PythonDetectorView{ViewOnDetector(curve_, *detector), std::nullopt};
      if (foilThicknessMetres)
        view_->sigmaX = LateralDisplacementRms(curve_.ProjectedRmsAngle(), *foilThicknessMetres);
    }
  }
  auto add = [&](const DistributionColumn& column) {
    py::array_t<double> values(static_cast<py::ssize_t>(rows.size()));
    double* out = values.mutable_data();
    for (size_t i = 0; i < rows.size(); ++i) out[i] = rows[i].*column.field;
    values.attr("setflags")(py::arg("write") = false);
    names_.emplace_back(column.name);
    columns_.push_back(values);
  };
  for (const DistributionColumn& column : kDistributionColumns) add(column);
  if (detector)
    for (const DistributionColumn& column : kProjectedColumns) add(column);
}

py::array PythonDistribution::Column(const std::string& name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return columns_[i];
  throw py::key_error(name);
}

namespace {

// Degrees to radians as the distribution window converts its cone field.
constexpr double kDegreesPerRadian = 180 / std::numbers::pi;

double ShareWithinDegrees(const AngularDistribution& curve, double degrees) {
  if (!(degrees >= 0) || !std::isfinite(degrees))
    throw py::value_error("a cone's half-angle must be a finite number of degrees, 0 or more");
  return curve.ShareWithin(degrees / kDegreesPerRadian);
}

}  // namespace

py::object ShareWithin(const AngularDistribution& curve, py::handle coneDegrees) {
  if (PyFloat_Check(coneDegrees.ptr()) || PyLong_Check(coneDegrees.ptr()))
    return py::float_(ShareWithinDegrees(curve, coneDegrees.cast<double>()));
  const py::array_t<double, py::array::c_style | py::array::forcecast> degrees =
      py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(coneDegrees);
  if (!degrees) throw py::type_error("the cone's half-angle must be a number or an array");
  py::array_t<double> shares = py::module_::import("numpy").attr("empty_like")(degrees);
  const double* in = degrees.data();
  double* out = shares.mutable_data();
  const py::ssize_t count = degrees.size();
  {
    py::gil_scoped_release unlocked;
    for (py::ssize_t i = 0; i < count; ++i) out[i] = ShareWithinDegrees(curve, in[i]);
  }
  if (degrees.ndim() == 0) return py::float_(out[0]);
  return shares;
}

}  // namespace veltrano::python

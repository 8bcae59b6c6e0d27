// The Python module `veltrano`: the form's calculation with the window's
// digits, scans over numpy arrays and the angular distribution.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <string>

#include "python/calculate_binding.h"
#include "python/detector_binding.h"
#include "python/distribution_binding.h"
#include "python/energy_loss_binding.h"
#include "python/scattering_binding.h"
#include "python/stack_binding.h"
#include "python/target_binding.h"
#include "scattering/chain/calculation.h"
#include "scattering/distribution/angle_units.h"
#include "scattering/numbers/regional_settings.h"
#include "scattering/version.h"

namespace py = pybind11;
using namespace veltrano;
using namespace veltrano::python;

namespace {

constexpr const char* kModuleDoc =
    R"doc(Multiple scattering of charged particles in a thin foil, as the Veltrano
window computes it: the same 80-bit arithmetic and the same digits.

calculate(T, Z, z, A, t, a) gives the eight result boxes for one set of
inputs; calculate_many(...) the same over numpy arrays (broadcast);
distribution(result) the whole angular distribution behind theta, as the
columns of `veltrano-batch --distribution`.

Inputs are read as the window's input boxes read their text. A str is read
as it is. An int is read as its decimal digits; a float as its repr (0.1 as
the text "0.1", so as the 80-bit value nearest to one tenth, exactly like
typing 0.1 into the box, not as the binary double nearest to 0.1); a
numpy.longdouble unchanged; a decimal.Decimal as str() gives it. The decimal
point of a number's text becomes the `decimal` separator.)doc";

constexpr const char* kCalculateDoc =
    R"doc(Computes the form's eight results, as one press of "calculate".

T  kinetic energy of the projectile, MeV
Z  atomic number of the target
z  charge number of the projectile
A  mass number of the target
t  thickness of the target, mg/cm^2
a  mass of the projectile in units of 938.279 MeV

Each input is a number or a text (see the module's help for how a number
becomes the text that is read). `decimal` and `group` are the decimal and
digit-group separators the texts are read and written with, as the
batch program's --decimal-separator and --group-separator ("." and no
grouping unless given; regional_separators() gives the environment's).

Returns a Result. An input that is not a number raises ValueError with the
error box's message, e.g. "'50 MeV' is not a valid floating point value.";
nothing is computed then. Arithmetic failures are no exception: they are
the result's messages ("hej zero", "prob dzielenia przez zero",
"inny blad"), and the boxes after the failing step stay empty.)doc";

constexpr const char* kCalculateManyDoc =
    R"doc(Computes the form's results for every element of broadcast arrays.

The six inputs are numpy arrays or anything numpy.asarray takes (numbers,
lists, scalars), broadcast against each other as numpy does. Integer arrays
are read as their decimal digits, float arrays as float64 (each element as
its repr), longdouble arrays unchanged, str arrays as texts. Each element is
exactly what calculate() gives for the same inputs.

Returns a dict: "beta2", "pv2", "chi_c2", "chi_c", "b", "B", "xw", "theta"
map to float64 arrays of the broadcast shape (NaN where the calculation did
not reach the box), "messages" to nested lists of that shape whose items are
each element's list of messages. An element that is not a number raises
ValueError before anything is computed. The work runs with the interpreter
lock released.)doc";

constexpr const char* kDistributionDoc =
    R"doc(The whole angular distribution behind a successful result.

The small-angle transport solution from the result's chi_c and B, with
Molière's expansion beside it (the column "moliere_relative"), tabulated
at the angles of `veltrano-batch --distribution`: a read-only mapping from
the block's column names (DISTRIBUTION_COLUMNS: "theta_deg",
"density_per_sr", ...) to float64 arrays holding the numbers the block
prints (the block rounds them to 15 significant digits). A result whose
calculation failed raises ValueError with the block's reason.

With `detector`, the text `veltrano-batch --distribution --detector` takes
("1m,5mm": a plane 1 m behind the foil with a centred circle of radius 5 mm;
"1m,10mmx20mm": a rectangle), the table gains the block's projected columns
and `detector` gives the numbers of its "# detector:" line; a text the
batch program refuses raises ValueError with its reason.)doc";

constexpr const char* kShareWithinDoc =
    R"doc(The share of particles scattered by less than a cone's half-angle.

`cone_deg` is the half-angle in degrees (a number or an array; divide
milliradians by 1000 * pi / 180); the share, 0 to 1, is a float or an array
of the same shape. As the distribution window's cone field. A negative or
non-finite angle raises ValueError.)doc";

constexpr const char* kTargetInputsDoc =
    R"doc(The form's six input texts for a target and a beam named as a physicist names them.

The four texts are the four fields of a line of `veltrano-batch --targets`,
read by the same code: the projectile ("p", "alpha", "e-", "12C 4+", ...),
its energy ("50 MeV", "5 MeV/u"), the target (an element "Ni", a formula
"C10H8O4", mass fractions "H 0.111894 O 0.888106", a material "Mylar",
optionally with a density, pressure and temperature) and its thickness
("1 mg/cm2", "10 um"). A compound becomes the one effective element with its
Z and A (Bethe's rule; see the manual's section on targets and beams).

Returns the texts (T, Z, z, A, t, a) the batch program prints in front of
its results; numbers in them use the `decimal` separator. A field that
cannot be read raises ValueError with the batch program's message, e.g.
"target: unknown element symbol 'Xx' (at character 1)". A projectile whose
mass is taken as its mass number times u gives a UserWarning (the batch
program's note).)doc";

constexpr const char* kCalculateTargetDoc =
    R"doc(calculate() for a target and a beam named as a physicist names them.

The same as calculate(*target_inputs(projectile, energy, target, thickness,
decimal=decimal), decimal=decimal, group=group): the line of
`veltrano-batch --targets` for the four fields. The result's `inputs` are the
six texts the form reads.)doc";

py::list ValueList(const CalculationOutcome& outcome) {
  py::list values;
  for (const std::optional<long double>& value : outcome.values)
    values.append(value ? py::object(py::float_(static_cast<double>(*value))) : py::none());
  return values;
}

py::list ExactList(const CalculationOutcome& outcome) {
  py::array_t<long double> exact(8);
  long double* out = exact.mutable_data();
  for (size_t i = 0; i < 8; ++i) out[i] = outcome.values[i].value_or(0.0L);
  py::list values;
  for (size_t i = 0; i < 8; ++i)
    values.append(outcome.values[i] ? py::object(exact[py::int_(i)]) : py::object(py::none()));
  return values;
}

std::string ResultRepr(const PythonResult& result) {
  std::string text = "Result(texts=[";
  for (size_t i = 0; i < 8; ++i) {
    if (i > 0) text += ", ";
    text += py::repr(py::str(result.outcome.texts[i])).cast<std::string>();
  }
  text += "], messages=[";
  for (size_t i = 0; i < result.outcome.messages.size(); ++i) {
    if (i > 0) text += ", ";
    text += py::repr(py::str(result.outcome.messages[i])).cast<std::string>();
  }
  return text + "])";
}

// r.beta2 ... r.theta: each result box by its name, as a float (None where empty).
void AddNamedResults(py::class_<PythonResult>& resultClass) {
  for (size_t i = 0; i < kResultNames.size(); ++i) {
    const std::string doc = std::string("The result box ") + kResultNames[i] +
                            " as a float (the 80-bit value rounded to double); None where the "
                            "calculation did not reach it.";
    resultClass.def_property_readonly(
        kResultNames[i],
        [i](const PythonResult& r) {
          const std::optional<long double>& value = r.outcome.values[i];
          return value ? py::object(py::float_(static_cast<double>(*value)))
                       : py::object(py::none());
        },
        doc.c_str());
  }
}

std::array<py::handle, 6> Six(py::handle T, py::handle Z, py::handle z, py::handle A, py::handle t,
                              py::handle a) {
  return {T, Z, z, A, t, a};
}

}  // namespace

// The compiled half of the package veltrano (veltrano/__init__.py re-exports it).
PYBIND11_MODULE(_veltrano, module) {
  module.doc() = kModuleDoc;

  py::tuple resultNames(kResultNames.size());
  for (size_t i = 0; i < kResultNames.size(); ++i) resultNames[i] = py::str(kResultNames[i]);
  module.attr("RESULT_NAMES") = resultNames;
  py::tuple inputNames(kInputNames.size());
  for (size_t i = 0; i < kInputNames.size(); ++i) inputNames[i] = py::str(kInputNames[i]);
  module.attr("INPUT_NAMES") = inputNames;
  py::tuple columnNames(kDistributionColumns.size());
  for (size_t i = 0; i < kDistributionColumns.size(); ++i)
    columnNames[i] = py::str(std::string(kDistributionColumns[i].name));
  module.attr("DISTRIBUTION_COLUMNS") = columnNames;
  module.attr("NEGATIVE_CHI_WARNING") = std::string(kNegativeChiWarning);
  module.attr("DIVISION_BY_ZERO_MESSAGE") = std::string(kDivisionByZeroMessage);
  module.attr("OTHER_ERROR_MESSAGE") = std::string(kOtherErrorMessage);
  module.attr("__version__") = std::string(kVersion);

  py::class_<PythonResult> resultClass(
      module, "Result",
      "The outcome of one calculation: what the form's boxes and message boxes show after a "
      "press of \"calculate\". Each box is also an attribute by its name (r.theta, r.B, ...).");
  AddNamedResults(resultClass);
  resultClass
      .def_property_readonly(
          "inputs", [](const PythonResult& r) { return py::tuple(py::cast(r.inputs)); },
          "The six texts that were read (T, Z, z, A, t, a).")
      .def_property_readonly(
          "texts", [](const PythonResult& r) { return py::list(py::cast(r.outcome.texts)); },
          "The eight result texts as the form shows them (beta2, pv2, chi_c2, chi_c, b, B, xw, "
          "theta; see RESULT_NAMES); \"\" for a box the calculation did not reach.")
      .def_property_readonly(
          "values", [](const PythonResult& r) { return ValueList(r.outcome); },
          "The eight values as floats (the 80-bit values rounded to double); None where the "
          "text is empty.")
      .def_property_readonly(
          "exact", [](const PythonResult& r) { return ExactList(r.outcome); },
          "The eight 80-bit values behind the texts as numpy.longdouble; None where the text is "
          "empty.")
      .def_property_readonly(
          "messages", [](const PythonResult& r) { return py::list(py::cast(r.outcome.messages)); },
          "The messages the window shows, in order: \"hej zero\" (chi_c^2 negative, a warning), "
          "\"prob dzielenia przez zero\" (division by zero), \"inny blad\" (any other "
          "arithmetic error).")
      .def_property_readonly(
          "succeeded", [](const PythonResult& r) { return r.outcome.Succeeded(); },
          "True when all eight boxes were written and no message was shown.")
      .def_property_readonly(
          "decimal", [](const PythonResult& r) { return r.format.decimalSeparator; },
          "The decimal separator the texts were read and written with.")
      .def_property_readonly(
          "group", [](const PythonResult& r) { return r.format.groupSeparator; },
          "The digit-group separator of the calculation (\"\" for none).")
      .def("__repr__", &ResultRepr);

  module.def(
      "calculate",
      [](py::handle T, py::handle Z, py::handle z, py::handle A, py::handle t, py::handle a,
         const std::string& decimal, const std::string& group) {
        return CalculateFromPython(Six(T, Z, z, A, t, a), FormatOf(decimal, group));
      },
      py::arg("T"), py::arg("Z"), py::arg("z"), py::arg("A"), py::arg("t"), py::arg("a"),
      py::kw_only(), py::arg("decimal") = ".", py::arg("group") = "", kCalculateDoc);

  module.def(
      "target_inputs",
      [](std::string_view projectile, std::string_view energy, std::string_view target,
         std::string_view thickness, const std::string& decimal) {
        const NumberFormat format = FormatOf(decimal, "");
        return py::tuple(
            py::cast(ReadFoilRequest(projectile, energy, target, thickness).FormTexts(format)));
      },
      py::arg("projectile"), py::arg("energy"), py::arg("target"), py::arg("thickness"),
      py::kw_only(), py::arg("decimal") = ".", kTargetInputsDoc);

  module.def(
      "calculate_target",
      [](std::string_view projectile, std::string_view energy, std::string_view target,
         std::string_view thickness, const std::string& decimal, const std::string& group) {
        const NumberFormat format = FormatOf(decimal, group);
        PythonResult result =
            CalculateFoilRequest(ReadFoilRequest(projectile, energy, target, thickness), format);
        // The note where the foil is too thin for the chain.
        if (const std::string note = TooThinNote(result.outcome); !note.empty())
          if (PyErr_WarnEx(PyExc_UserWarning, note.c_str(), 1) != 0) throw py::error_already_set();
        return result;
      },
      py::arg("projectile"), py::arg("energy"), py::arg("target"), py::arg("thickness"),
      py::kw_only(), py::arg("decimal") = ".", py::arg("group") = "", kCalculateTargetDoc);

  module.def(
      "calculate_many",
      [](py::handle T, py::handle Z, py::handle z, py::handle A, py::handle t, py::handle a,
         const std::string& decimal, const std::string& group) {
        return CalculateMany(Six(T, Z, z, A, t, a), FormatOf(decimal, group));
      },
      py::arg("T"), py::arg("Z"), py::arg("z"), py::arg("A"), py::arg("t"), py::arg("a"),
      py::kw_only(), py::arg("decimal") = ".", py::arg("group") = "", kCalculateManyDoc);

  AddEnergyLoss(module);

  module.def(
      "regional_separators",
      [] {
        const NumberFormat format = ReadRegionalNumberFormat();
        return py::make_tuple(format.decimalSeparator, format.groupSeparator);
      },
      "The (decimal, group) separators of the regional settings (LC_ALL, then LC_NUMERIC, then "
      "LANG), as the window and the batch program read them; pass them on as\n"
      "calculate(..., decimal=d, group=g).");

  py::class_<PythonDetectorView>(module, "DetectorView",
                                 "What a detector plane sees: the numbers of the block's "
                                 "\"# detector:\" line.")
      .def_property_readonly(
          "on", [](const PythonDetectorView& v) { return v.view.on; },
          "The share of the beam on the aperture, the unscattered share included.")
      .def_property_readonly(
          "off", [](const PythonDetectorView& v) { return v.view.off; },
          "1 - on, computed as such.")
      .def_property_readonly(
          "spot_radii",
          [](const PythonDetectorView& v) {
            py::dict radii;
            for (size_t i = 0; i < kSpotShares.size(); ++i)
              radii[py::float_(kSpotShares[i])] = v.view.spotRadii[i];
            return radii;
          },
          "{share: radius in m} for the shares 0.5, 0.68, 0.9, 0.95, 0.99 (the block's "
          "r50 ... r99): the radius at the detector that holds that share of the beam.")
      .def_property_readonly(
          "sigma_x", [](const PythonDetectorView& v) { return v.sigmaX; },
          "sigma_x in m, the rms lateral displacement at the back of the foil (the block's "
          "sigma_x), for a result of calculate_target whose foil thickness is known as a "
          "length; None otherwise, and the displacement inside the foil is neglected.")
      .def("__repr__", [](const PythonDetectorView& v) {
        std::string repr =
            "DetectorView(on=" + py::repr(py::float_(v.view.on)).cast<std::string>() +
            ", off=" + py::repr(py::float_(v.view.off)).cast<std::string>();
        if (v.sigmaX) repr += ", sigma_x=" + py::repr(py::float_(*v.sigmaX)).cast<std::string>();
        return repr + ")";
      });

  py::class_<PythonDistribution>(module, "Distribution",
                                 "The table of the angular distribution behind one result: a "
                                 "read-only mapping from column names to float64 arrays.")
      .def("__getitem__", &PythonDistribution::Column, py::arg("name"))
      .def("__len__", [](const PythonDistribution& d) { return d.Names().size(); })
      .def("__iter__", [](const PythonDistribution& d) { return py::iter(py::cast(d.Names())); })
      .def("__contains__",
           [](const PythonDistribution& d, const py::object& name) {
             return py::cast(d.Names()).contains(name);
           })
      .def(
          "keys", [](const PythonDistribution& d) { return py::list(py::cast(d.Names())); },
          "The column names, in the block's order.")
      .def(
          "values",
          [](const PythonDistribution& d) {
            py::list columns;
            for (const std::string& name : d.Names()) columns.append(d.Column(name));
            return columns;
          },
          "The columns, in the block's order.")
      .def(
          "items",
          [](const PythonDistribution& d) {
            py::list items;
            for (const std::string& name : d.Names())
              items.append(py::make_tuple(name, d.Column(name)));
            return items;
          },
          "(name, column) pairs, in the block's order.")
      .def(
          "get",
          [](const PythonDistribution& d, const std::string& name, py::object fallback) {
            for (const std::string& known : d.Names())
              if (known == name) return py::object(d.Column(name));
            return fallback;
          },
          py::arg("name"), py::arg("default") = py::none())
      .def_property_readonly(
          "chi_c", [](const PythonDistribution& d) { return d.Source().chiC; },
          "chi_c of the result, rad.")
      .def_property_readonly(
          "B", [](const PythonDistribution& d) { return d.Source().B; }, "B of the result.")
      .def_property_readonly(
          "theta_deg", [](const PythonDistribution& d) { return d.Source().formThetaDegrees; },
          "The form's theta, degrees.")
      .def_property_readonly(
          "theta_1e_deg",
          [](const PythonDistribution& d) { return DegreesFromRadians(d.Curve().OneOverEAngle()); },
          "The exact 1/e angle of the curve, degrees (the block's theta_1/e).")
      .def_property_readonly(
          "trusted", [](const PythonDistribution& d) { return d.Curve().Trusted(); },
          "False below B = 4.5, where Molière's expansion is not to be trusted.")
      .def(
          "share_within",
          [](const PythonDistribution& d, py::handle cone) { return ShareWithin(d.Curve(), cone); },
          py::arg("cone_deg"), kShareWithinDoc)
      .def_property_readonly(
          "detector", [](const PythonDistribution& d) { return d.View(); },
          "With distribution(..., detector=...), what the detector sees (DetectorView); else "
          "None.")
      .def(
          "share_on_circle",
          [](const PythonDistribution& d, double distance, double radius) {
            return ShareOnCircle(d.Curve(), distance, radius);
          },
          py::arg("distance_m"), py::arg("radius_m"),
          "The share of the beam on a centred circle of that radius on a plane that far "
          "behind the foil (metres), the unscattered share included.")
      .def(
          "share_on_rectangle",
          [](const PythonDistribution& d, double distance, double width, double height) {
            return ShareOnRectangle(d.Curve(), distance, width, height);
          },
          py::arg("distance_m"), py::arg("width_m"), py::arg("height_m"),
          "The share of the beam on a centred rectangle on a plane that far behind the foil "
          "(metres).")
      .def(
          "spot_radius",
          [](const PythonDistribution& d, double distance, double share) {
            return SpotRadius(d.Curve(), distance, share);
          },
          py::arg("distance_m"), py::arg("share"),
          "The radius (m) of the centred circle that holds `share` of the beam on a plane "
          "that far behind the foil.")
      .def("__repr__", [](const PythonDistribution& d) {
        return "Distribution(chi_c=" + py::repr(py::float_(d.Source().chiC)).cast<std::string>() +
               ", B=" + py::repr(py::float_(d.Source().B)).cast<std::string>() +
               ", columns=" + py::repr(py::cast(d.Names())).cast<std::string>() + ")";
      });
  py::module_::import("collections.abc")
      .attr("Mapping")
      .attr("register")(module.attr("Distribution"));

  AddScattering(module);
  AddStack(module);

  module.def(
      "distribution",
      [](const PythonResult& result, std::optional<std::string> detector) {
        std::optional<Detector> seen;
        if (detector) seen = DetectorOf(*detector);
        std::optional<double> foilThickness;
        if (result.foil) foilThickness = result.foil->geometricMetres;
        return PythonDistribution(SourceOf(result), seen, foilThickness);
      },
      py::arg("result"), py::arg("detector") = py::none(), kDistributionDoc);
  // The same table from the Molière–Bethe model's χc and B.
  module.def(
      "distribution",
      [](const PythonScattering& result, std::optional<std::string> detector) {
        std::optional<Detector> seen;
        if (detector) seen = DetectorOf(*detector);
        return PythonDistribution(SourceOfScattering(result), seen);
      },
      py::arg("result"), py::arg("detector") = py::none());

  module.def(
      "share_within",
      [](const PythonResult& result, py::handle cone) {
        const DistributionSource source = SourceOf(result);
        return ShareWithin(AngularDistribution(source.chiC, source.B), cone);
      },
      py::arg("result"), py::arg("cone_deg"), kShareWithinDoc);
}

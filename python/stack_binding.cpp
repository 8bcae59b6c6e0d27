#include "python/stack_binding.h"

#include <pybind11/stl.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scattering/stack/stack_texts.h"
#include "scattering/targets/input_error.h"

namespace py = pybind11;

namespace veltrano::python {
namespace {

constexpr const char* kStackDoc =
    R"doc(A beam through a stack of layers, as `veltrano-batch --stack` computes it.

projectile and energy as for scattering(); layers a list of texts in the
beam's order, each a target and its thickness ("Havar 25 um",
"air 1 atm 10 cm", "Au 2 um") or a drift in vacuum before the next layer
("gap 5 cm"); detector the plane behind the last layer, "1 m 5 mm" (a
circle) or "1 m 10 mm x 20 mm", or None.

Returns a dict: "layers", a list with a dict per layer up to where the beam
stops (T_in_MeV, T_out_MeV, dE_MeV, sigma_E_MeV, x_over_X0 and its
"messages"), and "stack", a dict of the summary (the batch program's
columns, NaN where it leaves one empty, and "messages"). The numbers are
those the batch program prints to six digits. ValueError names the layer
that cannot be read.)doc";

py::dict RowDict(const stack::StackRow& row) {
  py::dict out;
  const std::vector<std::string> names = stack::StackColumnNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    out[py::str(names[i])] = row.values[i] ? *row.values[i] : std::nan("");
  out["messages"] = py::cast(row.messages);
  return out;
}

}  // namespace

void AddStack(py::module_& module) {
  module.def(
      "stack",
      [](const std::string& projectile, const std::string& energy,
         const std::vector<std::string>& layers, std::optional<std::string> detector) {
        const std::string detectorField = detector ? "detector " + *detector : "";
        std::vector<std::string_view> fields{projectile, energy};
        for (const std::string& layer : layers) fields.push_back(layer);
        if (detector) fields.push_back(detectorField);
        std::vector<stack::StackRow> rows;
        try {
          rows = stack::StackRows(stack::ReadStackFields(fields));
        } catch (const targets::InputError& error) {
          throw py::value_error(error.what());
        } catch (const std::invalid_argument& error) {
          throw py::value_error(error.what());
        }
        py::list perLayer;
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
          py::dict layer = RowDict(rows[i]);
          for (const char* name :
               {"chi_c_rad", "B", "theta_1e_deg", "theta0_mrad", "highland_theta0_mrad",
                "sigma_x_m", "on", "r50_m", "r68_m", "r90_m", "r95_m", "r99_m", "form_theta_deg"})
            layer.attr("pop")(name);
          perLayer.append(layer);
        }
        py::dict out;
        out["layers"] = perLayer;
        out["stack"] = RowDict(rows.back());
        return out;
      },
      py::arg("projectile"), py::arg("energy"), py::arg("layers"), py::arg("detector") = py::none(),
      kStackDoc);
}

}  // namespace veltrano::python

#include "python/calculate_binding.h"

#include <pybind11/stl.h>

#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "python/input_text.h"
#include "python/scan.h"
#include "scattering/chain/error_box_text.h"
#include "scattering/arithmetic/errors.h"
#include "scattering/numbers/number_parsing.h"

namespace py = pybind11;

namespace veltrano::python {

namespace {

// A type object looked up once and kept for the life of the process (a
// borrowed reference that is never released, so nothing is left to tear
// down at interpreter exit).
PyObject* TypeOnce(const char* module, const char* name) {
  return py::object(py::module_::import(module).attr(name)).release().ptr();
}

PyObject* NumpyLongDouble() {
  static PyObject* const type = TypeOnce("numpy", "longdouble");
  return type;
}

PyObject* DecimalType() {
  static PyObject* const type = TypeOnce("decimal", "Decimal");
  return type;
}

std::string Utf8(const py::handle text) {
  Py_ssize_t size = 0;
  const char* data = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
  if (data == nullptr) throw py::error_already_set();
  return std::string(data, static_cast<size_t>(size));
}

// The error box's text for a text that is not a number.
[[noreturn]] void ThrowNotANumber(const EConvertError& error) {
  throw py::value_error(ErrorBoxText(error.Message()));
}

void CheckIsNumber(const std::string& text, const NumberFormat& format) {
  if (TryParseNumber(text, format)) return;
  try {
    ParseNumber(text, format);
  } catch (const EConvertError& error) {
    ThrowNotANumber(error);
  }
}

// One input array of calculate_many, made contiguous in one of the element
// types below, and the texts of its elements.
enum class ElementKind { kSigned, kUnsigned, kDouble, kExtended, kUnicode };

struct ArrayInput {
  py::array array;
  ElementKind kind = ElementKind::kDouble;
  std::vector<std::ptrdiff_t> shape;
};

ArrayInput AsArrayInput(py::handle value, const char* name) {
  const py::module_ numpy = py::module_::import("numpy");
  py::array array = numpy.attr("asarray")(value);
  ArrayInput input;
  const char kind = array.dtype().kind();
  auto contiguous = [&](const char* dtype) {
    return py::array(numpy.attr("ascontiguousarray")(array, py::arg("dtype") = dtype));
  };
  if (kind == 'b' || kind == 'i') {
    input.array = contiguous("int64");
    input.kind = ElementKind::kSigned;
  } else if (kind == 'u') {
    input.array = contiguous("uint64");
    input.kind = ElementKind::kUnsigned;
  } else if (kind == 'f' && array.dtype().itemsize() > 8) {
    input.array = contiguous("longdouble");
    input.kind = ElementKind::kExtended;
  } else if (kind == 'f') {
    input.array = contiguous("float64");
    input.kind = ElementKind::kDouble;
  } else if (kind == 'U') {
    input.array = py::array(numpy.attr("ascontiguousarray")(array));
    input.kind = ElementKind::kUnicode;
  } else {
    throw py::type_error(std::string(name) + " must hold numbers or texts, not dtype " +
                         py::str(array.dtype()).cast<std::string>());
  }
  // The shape of the input itself: ascontiguousarray makes a scalar 1-d.
  for (py::ssize_t d = 0; d < array.ndim(); ++d) input.shape.push_back(array.shape(d));
  return input;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The texts of an array's elements, each checked to be a number. Runs
// without the interpreter lock: it reads only the array's memory.
std::vector<std::string> ElementTexts(const ArrayInput& input, py::ssize_t count,
                                      py::ssize_t itemsize, const void* data,
                                      const NumberFormat& format) {
  std::vector<std::string> texts(static_cast<size_t>(count));
  const bool plainSeparators = (format.decimalSeparator == "." || format.decimalSeparator == ",") &&
                               format.groupSeparator != format.decimalSeparator;
  for (py::ssize_t i = 0; i < count; ++i) {
    std::string& text = texts[static_cast<size_t>(i)];
    switch (input.kind) {
      case ElementKind::kSigned:  // digits always read
        text = std::to_string(static_cast<const std::int64_t*>(data)[i]);
        continue;
      case ElementKind::kUnsigned:
        text = std::to_string(static_cast<const std::uint64_t*>(data)[i]);
        continue;
      case ElementKind::kDouble: {
        const double value = static_cast<const double*>(data)[i];
        text = WithDecimalSeparator(FloatRepr(value), format);
        // With an ordinary decimal separator the text of a finite number
        // always reads; "nan" and "inf" never do.
        if (std::isfinite(value) && plainSeparators) continue;
        break;
      }
      case ElementKind::kExtended: {
        const long double value = static_cast<const long double*>(data)[i];
        text = WithDecimalSeparator(ExtendedText(value), format);
        break;
      }
      case ElementKind::kUnicode: {
        // numpy's fixed-width UCS-4 strings, padded with NULs at the end.
        const auto* chars =
            reinterpret_cast<const char32_t*>(static_cast<const char*>(data) + i * itemsize);
        size_t length = static_cast<size_t>(itemsize) / sizeof(char32_t);
        while (length > 0 && chars[length - 1] == 0) --length;
        for (size_t c = 0; c < length; ++c) AppendUtf8(text, chars[c]);
        break;
      }
    }
    CheckIsNumber(text, format);
  }
  return texts;
}

// The element steps of an input of shape `own` broadcast to `shape`.
std::vector<std::ptrdiff_t> BroadcastStrides(const std::vector<std::ptrdiff_t>& own,
                                             const std::vector<std::ptrdiff_t>& shape) {
  std::vector<std::ptrdiff_t> strides(shape.size(), 0);
  std::ptrdiff_t step = 1;
  for (size_t i = own.size(); i-- > 0;) {
    const size_t d = shape.size() - own.size() + i;
    strides[d] = own[i] == 1 ? 0 : step;
    step *= own[i];
  }
  return strides;
}

// Per line, a new list of the line's messages, nested as the scan's shape.
py::object MessageLists(const ScanOutput& output, const std::vector<std::ptrdiff_t>& shape) {
  std::vector<std::vector<py::str>> lists;
  for (const std::vector<std::string>& messages : output.messageLists) {
    lists.emplace_back();
    for (const std::string& message : messages) lists.back().emplace_back(message);
  }
  size_t line = 0;
  auto leaf = [&]() {
    py::list messages;
    for (const py::str& message : lists[output.messageIds[line++]]) messages.append(message);
    return messages;
  };
  auto nest = [&](auto&& self, size_t dimension) -> py::object {
    if (dimension == shape.size()) return leaf();
    py::list level(static_cast<size_t>(shape[dimension]));
    for (std::ptrdiff_t i = 0; i < shape[dimension]; ++i)
      PyList_SET_ITEM(level.ptr(), i, self(self, dimension + 1).release().ptr());
    return level;
  };
  return nest(nest, 0);
}

}  // namespace

NumberFormat FormatOf(const std::string& decimal, const std::string& group) {
  if (decimal.empty()) throw py::value_error("the decimal separator must not be empty");
  return NumberFormat{decimal, group};
}

std::string InputText(py::handle value, const char* name, const NumberFormat& format) {
  PyObject* object = value.ptr();
  if (PyUnicode_Check(object)) return Utf8(value);
  if (PyFloat_Check(object))
    return WithDecimalSeparator(FloatRepr(PyFloat_AS_DOUBLE(object)), format);
  if (PyLong_CheckExact(object)) {  // the common case, without a Python string
    int overflow = 0;
    const long long integer = PyLong_AsLongLongAndOverflow(object, &overflow);
    if (overflow == 0) return std::to_string(integer);
  }
  if (PyIndex_Check(object)) {  // int, bool and numpy's integers
    const py::object integer = py::reinterpret_steal<py::object>(PyNumber_Index(object));
    if (!integer) throw py::error_already_set();
    return py::str(integer).cast<std::string>();
  }
  if (PyObject_TypeCheck(object, reinterpret_cast<PyTypeObject*>(NumpyLongDouble()))) {
    const py::array_t<long double> scalar(py::reinterpret_borrow<py::object>(value));
    return WithDecimalSeparator(ExtendedText(*scalar.data()), format);
  }
  if (PyObject_TypeCheck(object, reinterpret_cast<PyTypeObject*>(DecimalType())))
    return WithDecimalSeparator(py::str(value).cast<std::string>(), format);
  if (PyNumber_Check(object))
    return WithDecimalSeparator(
        FloatRepr(py::float_(py::reinterpret_borrow<py::object>(value)).cast<double>()), format);
  throw py::type_error(std::string(name) + " must be a number or a text, not " +
                       Py_TYPE(object)->tp_name);
}

PythonResult CalculateFromPython(const std::array<py::handle, 6>& inputs,
                                 const NumberFormat& format) {
  std::array<std::string, 6> texts;
  for (size_t k = 0; k < 6; ++k) texts[k] = InputText(inputs[k], kInputNames[k], format);
  return CalculateTexts(std::move(texts), format);
}

PythonResult CalculateTexts(std::array<std::string, 6> inputs, const NumberFormat& format) {
  PythonResult result;
  result.format = format;
  result.inputs = std::move(inputs);
  const std::array<std::string_view, 6> texts{result.inputs[0], result.inputs[1], result.inputs[2],
                                              result.inputs[3], result.inputs[4], result.inputs[5]};
  try {
    // Usually a microsecond or two; the solver can take milliseconds.
    py::gil_scoped_release unlocked;
    result.outcome = Calculate(texts, format);
  } catch (const EConvertError& error) {
    ThrowNotANumber(error);
  }
  return result;
}

py::dict CalculateMany(const std::array<py::handle, 6>& values, const NumberFormat& format) {
  std::array<ArrayInput, 6> arrays;
  py::list shapes;
  for (size_t k = 0; k < 6; ++k) {
    arrays[k] = AsArrayInput(values[k], kInputNames[k]);
    shapes.append(py::tuple(py::cast(arrays[k].shape)));
  }
  // numpy's own rule and message for shapes that do not broadcast.
  const py::tuple broadcast = py::module_::import("numpy").attr("broadcast_shapes")(*shapes);
  std::vector<std::ptrdiff_t> shape;
  for (const py::handle extent : broadcast) shape.push_back(extent.cast<std::ptrdiff_t>());

  py::dict columns;
  ScanOutput output;
  for (size_t box = 0; box < 8; ++box) {
    // numpy.empty, which also makes the 0-dimensional arrays of scalars.
    py::array_t<double> column =
        py::module_::import("numpy").attr("empty")(broadcast, py::arg("dtype") = "float64");
    output.columns[box] = column.mutable_data();
    columns[kResultNames[box]] = column;
  }

  std::array<const void*, 6> data{};
  std::array<py::ssize_t, 6> sizes{}, itemsizes{};
  for (size_t k = 0; k < 6; ++k) {
    data[k] = arrays[k].array.data();
    sizes[k] = arrays[k].array.size();
    itemsizes[k] = arrays[k].array.itemsize();
  }
  {
    py::gil_scoped_release unlocked;
    std::array<ScanInput, 6> inputs;
    for (size_t k = 0; k < 6; ++k) {
      inputs[k].texts = ElementTexts(arrays[k], sizes[k], itemsizes[k], data[k], format);
      inputs[k].strides = BroadcastStrides(arrays[k].shape, shape);
    }
    try {
      RunScan(inputs, shape, format, output);
    } catch (const EConvertError& error) {
      ThrowNotANumber(error);
    }
  }
  columns["messages"] = MessageLists(output, shape);
  return columns;
}

}  // namespace veltrano::python

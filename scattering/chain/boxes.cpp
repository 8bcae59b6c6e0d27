#include "scattering/chain/boxes.h"

namespace veltrano {

std::string BoxName(Box box) { return "Edit" + std::to_string(BoxNumber(box)); }

}  // namespace veltrano

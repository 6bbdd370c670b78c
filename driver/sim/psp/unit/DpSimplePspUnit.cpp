// The pass-through unit: its ports, and forwarding each input value to the matching output.
#include "driver/sim/psp/unit/DpSimplePspUnit.h"

DpSimplePspUnit::~DpSimplePspUnit() {
  // A unit that was never registered has no simulator to tell.
  if (!registered_)
    return;
  for (uint32_t i = 0; i < count_; ++i) {
    UnregisterInput(static_cast<int32_t>(i));
    UnregisterOutput(static_cast<int32_t>(i));
  }
}

void DpSimplePspUnit::RegisterPorts() {
  registered_ = true;
  for (uint32_t i = 0; i < count_; ++i) {
    RegisterInput(static_cast<int32_t>(i), "input" + std::to_string(i));
    RegisterOutput(static_cast<int32_t>(i), "output" + std::to_string(i));
  }
}

void DpSimplePspUnit::HandleInput(int32_t index, uint32_t value) {
  if (index >= 0 && static_cast<uint32_t>(index) < count_)
    SetOutput(index, value);
}

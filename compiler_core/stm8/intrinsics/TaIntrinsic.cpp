// The STM8 intrinsic table, in registration order. Number 12 is not used; 13 is registered so
// that a definition of "__low_level_init" is recognised, not for calls.
#include "compiler_core/stm8/intrinsics/TaIntrinsic.h"

namespace {

struct Parameter {
  TcType::Number type;
  int32_t marker;
};

struct Intrinsic {
  int32_t number;
  const char* name;
  TcType::Number resultType;
  std::vector<Parameter> parameters;
};

const Intrinsic kIntrinsics[] = {
    {0, "__no_operation", TcType::kVoid, {}},
    {1, "__halt", TcType::kVoid, {}},
    {2, "__trap", TcType::kVoid, {}},
    {3, "__wait_for_event", TcType::kVoid, {}},
    {4, "__wait_for_interrupt", TcType::kVoid, {}},
    {5, "__enable_interrupt", TcType::kVoid, {}},
    {6, "__disable_interrupt", TcType::kVoid, {}},
    {7, "__get_interrupt_state", TcType::kUnsignedChar, {}},
    {8, "__set_interrupt_state", TcType::kVoid, {{TcType::kUnsignedChar, 1}}},
    // The bit intrinsics: a __near address and a bit number.
    {9, "__BCPL", TcType::kVoid, {{TcType::kNearPointer, 0}, {TcType::kUnsignedChar, 0}}},
    {10, "__BRES", TcType::kVoid, {{TcType::kNearPointer, 0}, {TcType::kUnsignedChar, 0}}},
    {11, "__BSET", TcType::kVoid, {{TcType::kNearPointer, 0}, {TcType::kUnsignedChar, 0}}},
    // Returns the target's int.
    {13, "__low_level_init", TcType::kShort, {}},
};

}  // namespace

TaIntrinsic::TaIntrinsic() {
  for (const Intrinsic& intrinsic : kIntrinsics) {
    IntrinsicHandle description = Describe(intrinsic.number, intrinsic.name, intrinsic.resultType, 0);
    for (const Parameter& parameter : intrinsic.parameters) description->AddParameter(parameter.type, parameter.marker);
    Register(description);
  }
}

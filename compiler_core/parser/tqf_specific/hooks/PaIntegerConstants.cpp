// Integer constants the adapter works on for the front end.
#include "compiler_core/parser/tqf_specific/hooks/PaIntegerConstants.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il_to_str/il_to_str.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaFrontEndText.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <string>

namespace {

constexpr int32_t kRangeError = 2206;  // Pa104

// The constant's value as its own type holds it; a null pointer constant is the int 0.
SsValue SourceValue(const constant_entry* constant) {
  if (f_skip_typerefs(constant->type)->kind == tk_nullptr)
    return SsValue::FromU64(*pa_type_for(cached_integer_type(ik_int))->SsType(), 0);
  PaType* type = pa_type_for(constant->type);
  const uint64_t size = type->Size();
  if (size < 1 || size > 8) FatalGeneralError("Illegal internal integer size");
  const uint64_t value = constant->integer.value;
  return SsValue::FromU64(*type->SsType(), size <= 4 ? value & 0xffffffffu : value);
}

std::string ConstantText(const constant_entry* constant) {
  std::string text;
  output_control_block control = pa_text_into(text);
  form_constant(constant, false, &control);
  return text;
}

}  // namespace

uint32_t pa_cast_integer_constant(constant_entry* constant, type_entry* target) {
  if (type_is_error(constant->type) || type_is_error(target)) return uint32_t(constant->integer.value);
  if (constant->kind != ck_integer) FatalGeneralError("Illegal const cast from type");
  PaType* targetType = pa_type_for(target);
  SsValue result = SsValue::Zero(*targetType->SsType());
  result.CastAssign(SourceValue(constant));
  const uint32_t low = result.ToValue(0);
  const uint64_t high = targetType->Size() > 4 ? result.ToValue(1) : 0;
  constant->integer.value = high << 32 | low;
  return low;
}

void PaReportRangeError(const constant_entry* low, const constant_entry* high, const source_position* position) {
  const std::string lowText = ConstantText(low);
  const std::string highText = ConstantText(high);
  diag_with_strings_at(ds_error, kRangeError, position, lowText.c_str(), highText.c_str());
}

// The front-end hooks on conversions between pointers into different memories.
#include "compiler_core/parser/tqf_specific/hooks/PaPointerConversions.h"

#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/hooks/PaFrontEndHooks.h"
#include "compiler_core/parser/tqf_specific/hooks/PaTargetFailure.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"

namespace {

// A type whose representation is still open: a template parameter or a dependent class.
bool RepresentationOpen(type_entry* pointee) {
  return type_uses_template_param(pointee) || pa_is_dependent_class(pointee);
}

bool SameFunctionKind(const PaType* a, const PaType* b) {
  return a->IsInterrupt() == b->IsInterrupt() && a->IsTrap() == b->IsTrap() && a->IsMonitor() == b->IsMonitor() &&
         a->IsTask() == b->IsTask();
}

// Whether the pointee kinds, packing and function type attributes already refuse converting a
// pointer to `from` into a pointer to `to`, before the target is asked.
bool PointeesRefuse(PaType* from, PaType* to) {
  if (from->AsData() == nullptr) {
    if (!from->AsFunction()) return false;
    return !to->AsFunction() || !SameFunctionKind(from, to);
  }
  if (!to->AsData()) return true;
  // A packed object may sit at any address; a pointer that promises alignment cannot hold it.
  return from->IsPacked() && !to->IsPacked() && to->Alignment() > 1;
}

void StoreMessage(const PaTargetControl::ConversionMessage& said, int32_t* message) {
  if (int32_t id = pa_message_id_from_code(said)) *message = id;
}

}  // namespace

bool PaMemoryAttributesCompatible(type_entry* pointeeA, type_entry* pointeeB) {
  if (type_contains_error_type(pointeeA) || type_contains_error_type(pointeeB)) return true;
  qualifier_set a = cumulative_type_qualifiers(pointeeA, false);
  qualifier_set b = cumulative_type_qualifiers(pointeeB, false);
  // A pointee without a memory of its own meets any memory.
  if (!(a.qualifiers & tq_memory) || !(b.qualifiers & tq_memory)) return true;
  if (RepresentationOpen(pointeeA) || RepresentationOpen(pointeeB))
    return memory_attribute_of(a) == memory_attribute_of(b);
  // Two memories whose pointers share a type code share the representation.
  return pa_type_for(pointeeA)->PointerToAsIs()->Parst() == pa_type_for(pointeeB)->PointerToAsIs()->Parst();
}

uint8_t PaMemoryAttributeConversion(type_entry* from, type_entry* to) {
  for (type_entry* type : {from, to})
    if (type_is_array(type) || type_is_class(type)) return 0;
  if (type_contains_error_type(from) || type_contains_error_type(to)) return 1;
  return uint8_t(
      PaTargetStuff::Instance().MemoryAttributeConversion(pa_type_for(from)->Parst(), pa_type_for(to)->Parst()));
}

int32_t pa_message_id_from_code(const PaTargetControl::ConversionMessage& message) {
  return int32_t(uint32_t(message.flagA) << 24 | uint32_t(message.flagB) << 16 | message.code);
}

type_entry* PaPointerConversionType(type_entry* source, type_entry* target, bool resultWanted, int32_t* message) {
  if (source == target || type_contains_error_type(source) || type_contains_error_type(target) ||
      type_uses_template_param(source) || type_uses_template_param(target))
    return target;
  PaType* from = pa_type_for(source);
  PaType* to = pa_type_for(target);
  if (from->IsSame(to)) return target;
  PaType* fromPointee = from->PointedToType();
  PaType* toPointee = to->PointedToType();
  if (PointeesRefuse(fromPointee, toPointee)) return nullptr;
  if (fromPointee->AsData() && (pa_is_dependent_class(fromPointee->FrontEndType()) ||
                                pa_is_dependent_class(toPointee->FrontEndType())))
    return target;
  PaTargetControl::ConversionMessage said;
  type_entry* answer = nullptr;
  try {
    if (resultWanted) {
      answer = PaType::FrontEndTypeOf(PaTargetStuff::Instance().PointerConversionResult(from, to, &said));
    } else if (PaTargetStuff::Instance().PointerConvertible(from, to, &said)) {
      answer = target;
    }
  } catch (const PaTargetControl::Failure&) {
    pa_check_target_failure();
    return nullptr;
  }
  if (answer) StoreMessage(said, message);
  return answer;
}

bool PaQualifierConversionAllowed(type_entry* source, type_entry* target, int32_t* message) {
  if (type_contains_error_type(source) || type_contains_error_type(target) || type_uses_template_param(source) ||
      type_uses_template_param(target))
    return true;
  PaTargetControl::ConversionMessage said;
  bool allowed = false;
  try {
    allowed = PaTargetStuff::Instance().QualifierConversionAllowed(pa_type_for(source), pa_type_for(target), &said);
  } catch (const PaTargetControl::Failure&) {
    pa_check_target_failure();
    return false;
  }
  if (allowed) StoreMessage(said, message);
  return allowed;
}

bool PaClassPointerConverts(type_entry* classType, qualifier_set from, qualifier_set to) {
  if (type_contains_error_type(classType) || pa_is_dependent_class(classType)) return true;
  PaType* object = pa_type_for(classType)->WithoutMemoryAttribute();
  auto pointerIn = [object](qualifier_set qualifiers) {
    uint8_t memory =
        (qualifiers.qualifiers & tq_memory) ? uint8_t(memory_attribute_of(qualifiers)) : pa_default_data_memory;
    return PaType::FrontEndTypeOf(object->WithMemoryAttribute(memory)->PointerToAsIs());
  };
  int32_t message = 0;
  return PaPointerConversionType(pointerIn(from), pointerIn(to), false, &message) != nullptr;
}

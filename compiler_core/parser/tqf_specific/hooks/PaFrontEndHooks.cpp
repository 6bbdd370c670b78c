// The front-end hooks on memories and pointers.
#include "compiler_core/parser/tqf_specific/hooks/PaFrontEndHooks.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsMessage.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf_specific/hooks/PaClassMemories.h"
#include "compiler_core/parser/tqf_specific/hooks/PaPointerTypes.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeToOther.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"

#include <cstdlib>
#include <optional>

namespace {

constexpr uint32_t kAllOnes = 0xFFFFFFFFu;
constexpr int32_t kCannotPointTo = 2111;

// Whether the target may still choose the memory of a pointee: always without a memory
// attribute, and with one only where the memory has pointers of its own size.
bool TargetChoosesMemory(PaType* pointee) {
  return !pointee->HasMemoryAttribute() || PaTypeToOther::Instance().HasPointerSize(pointee->MemoryAttribute());
}

// Whether a message the target threw is an error of some kind (internal, command-line, fatal or
// an error proper).
class ErrorDetector final : public MsMessage::DefaultVisitor {
public:
  void VisitInternalError() override { error = true; }
  void VisitOutOfMemory() override { error = true; }
  void VisitFatalError() override { error = true; }
  void VisitCommandLineError() override { error = true; }
  void VisitError() override { error = true; }
  bool error = false;
};

}  // namespace

uint64_t PaMaxObjectSize(type_entry* type) {
  if (type_is_error(type)) return kAllOnes;
  PaType* object = pa_type_for(type);
  PaType* target = pa_type_for(cached_void_type());
  if (object->HasMemoryAttribute()) target = target->WithMemoryAttribute(object->MemoryAttribute());
  PaPointerType* pointer = target->PointerTo();
  // A memory without an index type puts no limit of its own on objects.
  PaIntegerType* index = pointer->PointerIndexType();
  if (!index) return kAllOnes;
  uint32_t width = index->BitWidth();
  uint32_t limit = width >= 32 ? kAllOnes : kAllOnes >> (32 - width);
  return pointer->PointsToHalfSizeMemory() ? limit >> 1 : limit;
}

uint64_t PaPointerSizeAndAlignment(type_entry* pointedTo, uint8_t* alignment) {
  *alignment = 1;
  if (type_is_error(pointedTo)) return 1;
  PaType* pointee = pa_type_for(pointedTo);
  if (!pointee->HasMemoryAttribute()) return 1;
  uint16_t size = 0;
  uint16_t pointerAlignment = 1;
  PaTypeToOther::Instance().PointerSizeAndAlignment(pointee->MemoryAttribute(), &size, &pointerAlignment);
  *alignment = uint8_t(pointerAlignment);
  return size == 0 ? 1 : size;
}

bool pa_is_dependent_class(type_entry* type) {
  return type_is_class(type) && (f_skip_typerefs(type)->class_type.class_flags[1] & cf2_dependent);
}

uint8_t PaSizeIntKindForType(type_entry* type) {
  // std::nullptr_t has no type object of the target's to point at: the default size kind.
  if (type_is_nullptr_t(type)) return target_config.size_t_int_kind;
  bool usable = !type_is_error(type) && !pa_is_dependent_class(type);
  PaPointerType* pointer = pa_type_for(usable ? type : cached_void_type())->PointerTo();
  type_entry* size = pointer ? PaSizeTypeForPointer(PaType::FrontEndTypeOf(pointer)) : cached_error_type();
  return type_is_error(size) ? target_config.size_t_int_kind : f_skip_typerefs(size)->integer.int_kind;
}

type_entry* PaDefaultMemoryPointee(type_entry* type, bool report) {
  if (type_is_error(type) || type_is_template_param(type) || pa_is_dependent_class(type)) return type;
  // Arrays of template parameters and routines over them get their memory when instantiated.
  if ((type_is_array(type) || type_is_routine(type)) && type_uses_template_param(type)) return type;
  type = PaTypeInClassMemory(type);
  PaType* pointee = pa_type_for(type);
  PaType* answer = nullptr;
  if (TargetChoosesMemory(pointee)) {
    try {
      answer = PaTargetStuff::Instance().DefaultMemoryPointee(pointee, diag_token_position());
    } catch (const PaTargetControl::Failure&) {
      MsConsole::Instance().InternalError("Parser", "Illegal exception (PaTargetControl::Failure) in OkToPointTo");
      std::abort();  // the console's internal error ends the run
    } catch (MsMessage* message) {
      // A target that explains its refusal itself: its message stands in for "cannot create a
      // pointer"; one that is no error leaves the pointee as it was.
      ErrorDetector detector;
      message->Visit(detector);
      if (report) {
        MsConsole::Instance().SendMessage(message);
        report = false;
      } else {
        delete message;
      }
      if (!detector.error) answer = pointee;
    }
  }
  if (!answer) {
    if (!report) return nullptr;
    diag_with_type(ds_error, kCannotPointTo, type);
    return cached_error_type();
  }
  type_entry* settled = PaType::FrontEndTypeOf(answer);
  settled->memory_attribute_settled = 1;
  return settled;
}

type_entry* PaPointerDifferenceType(type_entry* left, type_entry* right) {
  if (type_contains_error_type(left) || type_contains_error_type(right)) return cached_error_type();
  PaIntegerType* wider = pa_type_for(left)->PointerIndexType();
  PaIntegerType* other = pa_type_for(right)->PointerIndexType();
  if (!wider || (other && other->BitWidth() > wider->BitWidth())) wider = other;
  return wider ? wider->FrontEndType() : cached_integer_type(fold_settings.pointer_offset_int_kind);
}

type_entry* PaParameterType(type_entry* qualified, routine_entry* routine) {
  if (type_is_error(qualified) || type_is_template_param(qualified)) return qualified;
  PaType* parameter = pa_type_for(qualified);
  if (parameter->HasMemoryAttribute()) return qualified;
  std::optional<uint8_t> memory =
      PaTargetStuff::Instance().AutomaticDataMemory(routine ? FunctionSymbolFor(routine) : nullptr);
  return memory ? PaType::FrontEndTypeOf(parameter->WithMemoryAttribute(*memory)) : qualified;
}

type_entry* PaPromotedPointer(type_entry* pointer) {
  if (type_is_error(pointer) || type_is_template_param(type_pointed_to(pointer))) return pointer;
  return PaType::FrontEndTypeOf(pa_type_for(pointer)->PromotedScalarType());
}

uint64_t PaIntegerConstantAsPointer(constant_entry* constant, type_entry* pointer) {
  if (type_is_error(pointer) || type_is_error(constant->type)) return constant->integer.value;
  if (constant->kind != ck_integer) FatalGeneralError("Illegal const cast from type");
  type_entry* source = f_skip_typerefs(constant->type);
  // The null pointer constant of its own type is the int value 0.
  if (source->kind == tk_nullptr) return 0;
  uint64_t from = source->size;
  uint64_t to = f_skip_typerefs(pointer)->size;
  if (from < 1 || from > 8 || to < 1 || to > 8) FatalGeneralError("Illegal internal integer size");
  uint64_t value = constant->integer.value;
  if (from < 8) {
    uint32_t bits = uint32_t(from * 8);
    uint64_t mask = (uint64_t(1) << bits) - 1;
    value &= mask;
    if (type_is_signed_integral(source) && (value >> (bits - 1) & 1)) value |= ~mask;
  }
  return to < 8 ? value & ((uint64_t(1) << (to * 8)) - 1) : value;
}

bool PaStructTypeAttributesAllowed(uint32_t typeAttributes) {
  for (uint32_t slot = 0; slot < 32; ++slot)
    if ((typeAttributes >> slot & 1u) && !pa_slot_is_data_type_attribute(slot)) return false;
  return true;
}

// The constants of the segment operators: an address constant whose entity is the operator's
// record (the segment's name, the operator kind and, once the target has checked it, the
// segment's pointer type). Such a constant stands for a link-time address: it is neither
// defined nor initialized here, and its type is the segment's.
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

const function_name_record* segment_record_of(const PaSymbol* symbol) {
  auto* constant = dynamic_cast<const PaConstantSymbolTQF*>(symbol);
  return constant ? constant->SegmentRecord() : nullptr;
}

}  // namespace

function_name_record* PaConstantSymbolTQF::SegmentRecord() const {
  if (!is_segment_address_constant(constant_)) return nullptr;
  return static_cast<function_name_record*>(constant_->address.entity);
}

PaType* PaConstantSymbolTQF::Type() const {
  const function_name_record* record = SegmentRecord();
  if (!record) {
    // A literal is an object in memory: where its type names no memory (a string literal's
    // array type never does), the object lives in the default memory of its kind, as a
    // declared object of the type would.
    if (!placed_) {
      type_entry* type = constant_->type;
      if (type && !type->memory_attribute_settled && !type_is_error(type))
        if (type_entry* settled = pa_apply_default_memory_attribute(type, false)) type = settled;
      placed_ = pa_type_for(type);
    }
    return placed_;
  }
  if (!record->entity) FatalGeneralError("PaConstantSymbolTQF::Type - segment constant without its segment type");
  return pa_type_for(static_cast<type_entry*>(record->entity))->PointedToType();
}

void PaConstantSymbolTQF::SetSegmentType(PaType* type) {
  function_name_record* record = SegmentRecord();
  type_entry* pointer = PaType::FrontEndTypeOf(type->PointerToAsIs());
  record->entity = pointer;
  // The size operator's value stays an integer of the pointer's width.
  if (!is_segment_size_constant(constant_)) constant_->type = pointer;
}

bool PaConstantSymbolTQF::IsDefined() const { return !SegmentRecord(); }

bool PaSymbol::IsAddressConstant() const { return segment_record_of(this) != nullptr; }

int32_t PaSymbol::GetSegmentSymbolKind() const {
  const function_name_record* record = segment_record_of(this);
  switch (record ? record->value : -1) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    default: FatalGeneralError("PaSymbolAdvanced::GetSegmentSymbolKind - unknown segment symbol kind");
  }
}

std::string PaSymbol::SegmentSymbolName() const {
  const function_name_record* record = segment_record_of(this);
  return record && record->text ? record->text : "";
}

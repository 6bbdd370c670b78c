// The adapter's entries in the front end's hook tables.
#include "compiler_core/parser/tqf_specific/hooks/PaInstallHooks.h"

#include "compiler_core/parser/tqf/class_decl/implicit_members.h"
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/decl_specifiers/decl_specifiers.h"
#include "compiler_core/parser/tqf/decls/placement.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lower_il/static_init_routines.h"
#include "compiler_core/parser/tqf/lower_name/name_encoding.h"
#include "compiler_core/parser/tqf/statements/extended_asm.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/conversion_checks.h"
#include "compiler_core/parser/tqf/types/expression_hooks.h"
#include "compiler_core/parser/tqf_specific/PaRuntimeModels.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/constant_pool/PaConstantPool.h"
#include "compiler_core/parser/tqf_specific/hooks/PaAllocationFunctionHooks.h"
#include "compiler_core/parser/tqf_specific/hooks/PaApplyAttributes.h"
#include "compiler_core/parser/tqf_specific/hooks/PaClassMemories.h"
#include "compiler_core/parser/tqf_specific/hooks/PaDeclarationChecks.h"
#include "compiler_core/parser/tqf_specific/hooks/PaDynamicInitMemories.h"
#include "compiler_core/parser/tqf_specific/hooks/PaEntityAttributes.h"
#include "compiler_core/parser/tqf_specific/hooks/PaFrontEndHooks.h"
#include "compiler_core/parser/tqf_specific/hooks/PaIdentifierPrefixes.h"
#include "compiler_core/parser/tqf_specific/hooks/PaIntegerConstants.h"
#include "compiler_core/parser/tqf_specific/hooks/PaMemoryLists.h"
#include "compiler_core/parser/tqf_specific/hooks/PaPointerConversions.h"
#include "compiler_core/parser/tqf_specific/hooks/PaPointerTypes.h"
#include "compiler_core/parser/tqf_specific/hooks/PaRoutineOptimizePragma.h"
#include "compiler_core/parser/tqf_specific/hooks/PaTextHooks.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaScopeTable.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"

// Connects the front end to the adapter by filling hook tables and a few free function pointers;
// no check or conversion runs here, only assignments. Functions whose signature suits the hook are
// stored directly, while captureless lambdas drop arguments or results, convert types or pick
// between two queries. The front end later calls through these entries, so they must be in place
// before it first uses them. The bodies work on front-end records and, through pa_type_for and the
// symbol lookups, on the adapter's own type and symbol objects.
void PaInstallFrontEndHooks() {
  // Messages show the adapter's own objects for their type and symbol fill-ins.
  fe_console_hooks.type_for = [](const type_entry* type) -> const PaType* {
    // The cast is needed because the hook promises a const type while the adapter's lookup takes a
    // mutable one.
    return pa_type_for(const_cast<type_entry*>(type));
  };
  fe_console_hooks.symbol_for = [](const symbol_entry* symbol) -> const PaSymbol* {
    return SymbolForFrontEndSymbol(const_cast<symbol_entry*>(symbol));
  };
  PaInstallTextHooks();
  fe_adapter_hooks.qualify_unsettled_type = [](type_entry* type, uint32_t qualifiers, uint32_t extended) {
    return pa_apply_qualifiers(type, {qualifiers, extended});
  };
  fe_adapter_hooks.record_il_scope = pa_scope_table_enter;
  fe_adapter_hooks.note_rtti_use = pa_note_rtti_use;
  fe_adapter_hooks.note_throw = pa_note_throw;
  // The limit follows the index type's width: 16 bits give 0xFFFF, or 0x7FFF in a half-size
  // memory, and 32 bits or more give 0xFFFFFFFF.
  fe_adapter_hooks.max_object_size = PaMaxObjectSize;
  fe_adapter_hooks.apply_default_memory_attribute = PaDefaultMemoryPointee;
  // The alignment is set to 1 before any early return, so the caller's variable is written even
  // for the error type.
  fe_adapter_hooks.pointer_size_and_alignment = PaPointerSizeAndAlignment;
  // The verdict can be dropped because a refused constant is itself turned into the error
  // constant, which the caller still holds.
  operand_adapter_hooks.check_static_object = [](constant_entry* constant, int) { PaCheckStaticObject(constant); };
  operand_adapter_hooks.check_temporary_constant = [](constant_entry* constant) { PaCheckTemporaryConstant(constant); };
  // Index types of 16 and 32 bits give the 32-bit one, whichever side it is on; at equal widths
  // the left operand's is kept.
  operand_adapter_hooks.pointer_difference_type = PaPointerDifferenceType;
  fe_adapter_hooks.memory_attributes_compatible = PaMemoryAttributesCompatible;
  fold_hooks.memory_attribute_conversion = PaMemoryAttributeConversion;
  conversion_hooks.pointer_conversion_type = PaPointerConversionType;
  conversion_hooks.reinterpret_pointer_conversion = PaQualifierConversionAllowed;
  fe_adapter_hooks.generic_pointer_type = PaPointerToVoid;
  fe_adapter_hooks.parameter_type = PaParameterType;
  // The result is dropped here, since a rejected variable carries the error type; the routine
  // check below is stored with its result intact.
  fe_adapter_hooks.check_variable_declaration = [](variable_entry* variable, bool initialized) {
    PaCheckVariableDeclaration(variable, initialized);
  };
  fe_adapter_hooks.check_routine_declaration = PaCheckRoutineDeclaration;
  fe_adapter_hooks.type_as_written = PaTypeAsWritten;
  fe_adapter_hooks.check_static_address = PaCheckConstantAddress;
  pa_check_asm_constraint = PaCheckAsmArgument;
  placement_hooks.merge_object_attributes = pa_merge_object_attributes;
  // A slot number alone does not tell whether the attribute belongs to a function or to data, so
  // the flag selects which registry question is asked.
  placement_hooks.object_attribute_fits = [](uint32_t slot, bool routine) {
    return routine ? pa_slot_is_function_object_attribute(slot) : pa_slot_is_data_object_attribute(slot);
  };
  placement_hooks.object_attribute_keyword = pa_object_attribute_name;
  pa_check_call = PaCheckCall;
  pa_report_range_error = PaReportRangeError;
  static_init_adapter_hooks.record_variable_init_routine = [](variable_entry* variable, intptr_t value,
                                                              routine_entry* routine) {
    // The hook passes the value before the routine, while AddInitRoutine takes the routine first.
    VariableSymbolFor(variable)->AddInitRoutine(routine, value);
  };
  fe_adapter_hooks.check_field = [](type_entry* type, bool, const source_position*) { return PaCheckField(type); };
  fe_adapter_hooks.entity_kind_check = [](variable_entry* variable) { return pa_placed_without_initialization(variable); };
  fe_adapter_hooks.variable_is_kept = [](variable_entry* variable) { return pa_variable_is_root(variable); };
  fe_adapter_hooks.routine_definition_may_be_omitted = pa_routine_definition_omittable;
  // The entity arrives untyped, so the flag must match the record: it alone decides which cast is
  // made.
  fe_adapter_hooks.has_weak_attribute = [](void* entity, bool is_routine) {
    return is_routine ? FunctionSymbolFor(static_cast<routine_entry*>(entity))->IsWeak()
                      : VariableSymbolFor(static_cast<variable_entry*>(entity))->IsWeak();
  };
  // A routine declared __noreturn is taken at its word.
  fe_adapter_hooks.confirm_noreturn = pa_routine_is_noreturn;
  // Sets the same function object attribute that confirm_noreturn reads, so a routine marked
  // through this hook is confirmed from then on.
  fe_adapter_hooks.mark_routine_noreturn = pa_mark_routine_noreturn;
  fe_adapter_hooks.mark_routine_nounwind = pa_mark_routine_nounwind;
  // Called only for its effect; the symbol it yields is not handed back.
  operand_adapter_hooks.enter_string_literal = [](constant_entry* constant) { ConstantSymbolFor(constant); };
  fe_adapter_hooks.promoted_argument_pointer_type = PaPromotedPointer;
  // The source type decides the extension: a 2-byte 0xFFFF becomes 0xFFFFFFFF for a 4-byte pointer
  // when signed, but 0x0000FFFF when unsigned.
  fe_adapter_hooks.convert_constant_to_pointer_type = PaIntegerConstantAsPointer;
  // The counterpart of object_attribute_fits for attributes of types, which have their own
  // registry queries.
  fe_adapter_hooks.type_attribute_fits = [](uint32_t slot, bool routine) {
    return routine ? pa_slot_is_function_type_attribute(slot) : pa_slot_is_data_type_attribute(slot);
  };
  fe_adapter_hooks.memory_holds_data = pa_memory_is_data_memory;
  name_encoding_hooks.memory_is_default_of_its_kind = pa_memory_is_default;
  // Copy assignments between memories: every distinct memory when asked, else the top ones.
  implicit_member_hooks.assignment_memory = [](size_t index, bool every_memory) {
    return every_memory ? pa_distinct_memory(index) : pa_top_memory(index);
  };
  fe_adapter_hooks.default_pragma_optimize_step = PaRoutineOptimizePragmaStep;
  // Falls back to the front end's size_t kind for error types, dependent classes without a usable
  // size type and std::nullptr_t, so the caller gets a kind in each case.
  fe_adapter_hooks.size_int_kind_for_type = PaSizeIntKindForType;
  fe_adapter_hooks.new_pooled_constant = PaNewPooledConstant;
  fe_adapter_hooks.release_pooled_constant = PaReleasePooledConstant;
  fe_adapter_hooks.pooled_constants_in_use = PaPooledConstantsInUse;
  fe_adapter_hooks.packed_field_type = PaPackedFieldType;
  fe_adapter_hooks.qualifiers_packed = [](qualifier_set qualifiers) -> bool {
    int8_t bit = pa_packed_attribute_bit();
    // The sign is tested first because a negative bit means there is no such attribute and must
    // not be used as a shift count. The extended word counts only when tq_extended is set; with
    // bit 3, an extended word of 0x08 is packed and 0x10 is not.
    return bit >= 0 && (qualifiers.qualifiers & tq_extended) && (qualifiers.extended >> bit & 1u) != 0;
  };
  // A pointer to a packed object converts to one to the plain object once "__packed" is set
  // aside.
  conversion_hooks.packed_attribute_bit = [] { return int32_t(pa_packed_attribute_bit()); };
  // Takes a whole mask rather than one slot: 0b101 asks about slots 0 and 2, and a single slot
  // that is no data type attribute refuses the structure.
  fe_adapter_hooks.struct_type_attributes_allowed = PaStructTypeAttributesAllowed;
  special_member_hooks.memory_attributes = PaHeapMemoryAttributes;
  special_member_hooks.size_type_of_memory = PaSizeTypeOfMemory;
  // Read at each call rather than copied now, so a default set after installation is still seen.
  special_member_hooks.default_data_memory = [] { return pa_default_data_memory; };
  special_member_hooks.class_allocation_memory = PaPointerMemoryAttribute;
  special_member_hooks.pointer_to_void_in = PaPointerToVoidIn;
  special_member_hooks.class_pointer_converts = PaClassPointerConverts;
  // Allocation operators named with a memory ("operator new __far"), else in the default one.
  generalized_identifier_lookup.memory_of_keyword = [](const identifier_entry* keyword) {
    return uint8_t(extended_keyword_number(keyword));
  };
  generalized_identifier_lookup.memory_allows_dynamic_allocation = PaMemoryHasHeap;
  generalized_identifier_lookup.default_data_memory = PaDefaultDataMemoryAttribute;
  fe_adapter_hooks.dynamic_init_allowed_in_memory = [](uint32_t memory) {
    // The table behind this has 65536 flags, one for each value the cast can yield, so the lookup
    // cannot go out of range.
    return PaDynamicInitAllowedInMemory(uint16_t(memory));
  };
  fe_adapter_hooks.type_memory_attribute = PaTypeMemoryAttribute;
  // While the check is active, the symbols passed here are kept as plain pointers until a call
  // with null clears them, so that call must come before their records are released.
  fe_adapter_hooks.check_identifier_prefix = pa_check_identifier_prefix;
}

// The adapter's entries in the front end's hook tables.
#include "compiler_core/parser/tqf_specific/hooks/PaInstallHooks.h"

#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf_specific/attributes/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/constant_pool/PaConstantPool.h"
#include "compiler_core/parser/tqf_specific/hooks/PaApplyAttributes.h"
#include "compiler_core/parser/tqf_specific/hooks/PaDeclarationChecks.h"
#include "compiler_core/parser/tqf_specific/hooks/PaFrontEndHooks.h"
#include "compiler_core/parser/tqf_specific/hooks/PaTextHooks.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaScopeTable.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"

void PaInstallFrontEndHooks() {
  // Messages show the adapter's own objects for their type and symbol fill-ins.
  fe_console_hooks.type_for = [](const type_entry* type) -> const PaType* {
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
  fe_adapter_hooks.max_object_size = PaMaxObjectSize;
  fe_adapter_hooks.apply_default_memory_attribute = PaDefaultMemoryPointee;
  fe_adapter_hooks.pointer_size_and_alignment = PaPointerSizeAndAlignment;
  operand_adapter_hooks.check_static_object = [](constant_entry* constant, int) { PaCheckStaticObject(constant); };
  operand_adapter_hooks.pointer_difference_type = PaPointerDifferenceType;
  fe_adapter_hooks.memory_attributes_compatible = PaMemoryAttributesCompatible;
  fe_adapter_hooks.generic_pointer_type = PaGenericPointerType;
  fe_adapter_hooks.check_variable_declaration = [](variable_entry* variable, bool initialized) {
    PaCheckVariableDeclaration(variable, initialized);
  };
  fe_adapter_hooks.size_int_kind_for_type = PaSizeIntKindForType;
  fe_adapter_hooks.new_pooled_constant = PaNewPooledConstant;
  fe_adapter_hooks.release_pooled_constant = PaReleasePooledConstant;
  fe_adapter_hooks.pooled_constants_in_use = PaPooledConstantsInUse;
  fe_adapter_hooks.qualifiers_packed = [](qualifier_set qualifiers) -> bool {
    int8_t bit = pa_packed_attribute_bit();
    return bit >= 0 && (qualifiers.qualifiers & tq_extended) && (qualifiers.extended >> bit & 1u) != 0;
  };
}

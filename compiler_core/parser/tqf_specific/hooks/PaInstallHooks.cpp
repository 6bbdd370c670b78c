// The adapter's entries in the front end's hook tables.
#include "compiler_core/parser/tqf_specific/hooks/PaInstallHooks.h"

#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf_specific/attributes/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/hooks/PaApplyAttributes.h"
#include "compiler_core/parser/tqf_specific/objects/PaScopeTable.h"

void PaInstallFrontEndHooks() {
  fe_adapter_hooks.qualify_unsettled_type = [](type_entry* type, uint32_t qualifiers, uint32_t extended) {
    return pa_apply_qualifiers(type, {qualifiers, extended});
  };
  fe_adapter_hooks.record_il_scope = pa_scope_table_enter;
  fe_adapter_hooks.qualifiers_packed = [](qualifier_set qualifiers) -> bool {
    int8_t bit = pa_packed_attribute_bit();
    return bit >= 0 && (qualifiers.qualifiers & tq_extended) && (qualifiers.extended >> bit & 1u) != 0;
  };
}

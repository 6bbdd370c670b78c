/* Class lowering. The layout the class declarations chose is not revisited: offsets, sizes and
   alignments are kept; only what the back end needs to see is made explicit. */
#include "compiler_core/parser/tqf/lower_il/class_lowering.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/type_lowering.h"
#include "compiler_core/parser/tqf/lower_il/virtual_base_entries.h"
#include "compiler_core/parser/tqf/lower_il/virtual_tables.h"
#include "compiler_core/parser/tqf/lower_name/external_names.h"
#include "compiler_core/parser/tqf/lower_name/special_names.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <string>

namespace {

/* A derived class may put its members into the class's tail padding: embedded as a base the
   class needs a stand-in that ends with its data. */
bool tail_padding_is_reusable(type_entry* class_type) {
  class_supplement* supplement = class_type->class_type.supplement;
  return class_type->kind != tk_union && supplement->data_size && supplement->data_size != class_type->size;
}

bool is_empty_class(type_entry* class_type) {
  class_supplement* supplement = f_skip_typerefs(class_type)->class_type.supplement;
  return supplement && (supplement->layout_flags & clf_empty);
}

bool has_size(const field_entry* field) { return f_skip_typerefs(field->type)->size != 0; }

/* A field made by the lowering at `offset`, after every field whose offset is lower or equal;
   two fields that both hold storage at one offset cannot be. */
void add_field(const char* name, type_entry* type, uint64_t offset, type_entry* class_type) {
  field_entry* field = alloc_field();
  field->header.name = alloc_il_string(file_scope_region_number, name);
  field->header.parent_scope = class_type->class_type.supplement->scope;
  field->type = type;
  field->offset = offset;
  field->container_offset = offset;
  field->flags |= ff_compiler_generated | ff_layout_field;
  field_entry** link = &class_type->class_type.fields;
  for (; *link && (*link)->offset <= offset; link = &(*link)->next) {
    field_entry* other = *link;
    bool holds_storage = !(other->flags & ff_bit_field) && (other->flags & ff_layout_field ? !is_empty_class(other->type) : has_size(other));
    if (other->offset == offset && holds_storage) assertion_failed("add_field:", "two fields have the same offset");
  }
  field->next = *link;
  *link = field;
}

void add_base_field(const char* prefix, base_class_entry* base, type_entry* class_type) {
  type_entry* base_class = f_skip_typerefs(base->base_class_type);
  std::string name = prefix + class_external_name_text(base_class);
  add_field(name.c_str(), base_class->class_type.supplement->subobject_type, base->offset, class_type);
}

/* A field for each direct non-virtual base that holds storage, and for a virtual primary base,
   named after the base's external name. */
void add_base_class_fields(type_entry* class_type) {
  base_class_entry* primary = class_type->class_type.supplement->primary_base;
  for (base_class_entry* base = class_type->class_type.supplement->base_classes; base; base = base->next) {
    type_entry* base_class = f_skip_typerefs(base->base_class_type);
    prelower_class_type(base_class);
    if (base == primary && (base->base_flags & bcf_virtual)) add_base_field("__v_", base, class_type);
    else if ((base->base_flags & bcf_direct) && !(base->base_flags & bcf_virtual) && !is_empty_class(base_class))
      add_base_field("__b_", base, class_type);
  }
}

/* The virtual bases a class embeds after its members: each one with storage that no subobject
   shares as its primary base. */
void add_virtual_base_fields(type_entry* class_type) {
  for (base_class_entry* base = class_type->class_type.supplement->base_classes; base; base = base->next) {
    type_entry* base_class = f_skip_typerefs(base->base_class_type);
    if (!(base->base_flags & bcf_virtual) || is_empty_class(base_class)) continue;
    if (!virtual_base_is_shared(class_type, class_type, 0, base_class)) add_base_field("__v_", base, class_type);
  }
}

/* A dynamic class that shares no primary base's table pointer has its own. */
void add_vptr_field(type_entry* class_type) {
  class_supplement* supplement = class_type->class_type.supplement;
  if (!is_dynamic_class(class_type) || supplement->primary_base) return;
  add_field("__vptr", vtable_pointer_type(), supplement->vptr_offset, class_type);
}

/* The nested types go in right after the class, in their order. */
void insert_types_after(type_entry* class_type, type_entry*& nested, type_entry** kept_tail) {
  if (!nested) return;
  type_entry* last = nested;
  while (last->next) last = last->next;
  last->next = class_type->next;
  class_type->next = nested;
  if (kept_tail && *kept_tail == class_type) *kept_tail = last;
  nested = nullptr;
}

/* The structure a class with virtual bases, or with tail padding a derived class may reuse, is
   embedded as in a derived class: its fields so far (without its virtual bases), its size and
   alignment without them and without that padding. It follows the class in its type list. */
type_entry* make_subobject_type(type_entry* class_type) {
  class_supplement* supplement = class_type->class_type.supplement;
  type_entry* subobject = alloc_type(tk_struct);
  subobject->header.position = class_type->header.position;
  subobject->header.parent_scope = class_type->header.parent_scope;
  subobject->size = supplement->data_size;
  subobject->alignment = supplement->data_alignment;
  subobject->type_flags &= uint8_t(~tf_incomplete);
  field_entry** tail = &subobject->class_type.fields;
  for (field_entry* field = class_type->class_type.fields; field; field = field->next) {
    field_entry* copy = alloc_field();
    *copy = *field;
    copy->next = nullptr;
    *tail = copy;
    tail = &copy->next;
  }
  class_supplement* own = subobject->class_type.supplement;
  own->subobject_type = subobject;
  own->primary_base = supplement->primary_base;
  own->vptr_offset = supplement->vptr_offset;
  own->data_size = supplement->data_size;
  own->data_alignment = supplement->data_alignment;
  std::string name = std::string(class_type->header.name ? class_type->header.name : "") + " as subobject";
  subobject->header.name = alloc_il_string(file_scope_region_number, name.c_str());
  name_subobject_type(class_type, subobject);
  il_scope* scope = class_type->header.parent_scope ? class_type->header.parent_scope : il_header.file_scope;
  scope_list_tails* tails = list_tails_of(scope);
  type_entry* single = subobject;
  insert_types_after(class_type, single, tails ? &tails->types : nullptr);
  return subobject;
}

/* As any routine is lowered: a constructor or destructor also decides which variant it is. */
void lower_member_routine_types(il_scope* members) {
  for (routine_entry* routine = members->routines; routine; routine = routine->next) lower_routine(routine);
}

void lower_fields(type_entry* class_type) {
  for (field_entry* field = class_type->class_type.fields; field; field = field->next) {
    fix_backslash_names(&field->header);
    lower_type(field->type);
  }
}


}  // namespace

void prelower_class_type(type_entry* class_type) {
  class_supplement* supplement = class_type->class_type.supplement;
  if (supplement->subobject_type) return;
  if (!il_lowering_active) assertion_failed("prelower_class_type:", "not in lowered-IL mode");
  position_of position(class_type->header.position);
  if ((class_type->type_flags & tf_incomplete) && supplement->scope)
    assertion_failed("prelower_class_type:", "class definition not completed");
  add_base_class_fields(class_type);
  make_vtable_variable(class_type);
  add_vptr_field(class_type);
  if (!class_has_virtual_bases(class_type) && !tail_padding_is_reusable(class_type)) {
    supplement->subobject_type = class_type;
    return;
  }
  supplement->subobject_type = make_subobject_type(class_type);
  add_virtual_base_fields(class_type);
}

void lower_class_type(type_entry* class_type) {
  prelower_class_type(class_type);
  class_supplement* supplement = class_type->class_type.supplement;
  lower_fields(class_type);
  for (base_class_entry* base = supplement->base_classes; base; base = base->next) lower_type(base->base_class_type);
  lower_template_args(supplement->template_args);
  lower_type(supplement->subobject_type);
  // The parse goes on after a routine body is lowered, and calls of the class's member
  // routines are checked against their declared parameters: their types get `this` only once
  // nothing more is read that can call them, in the unit's file-scope pass (a local class: with
  // its enclosing routine).
  if (lowering_file_scope_pass) lower_class_members(class_type);
}

void lower_class_members(type_entry* class_type) {
  il_scope* members = class_type->class_type.supplement->scope;
  if (!members || is_lowered(members)) return;
  lower_member_routine_types(members);
  lower_scope_tree(members);
}

void hoist_class_member_scope(il_scope* scope, type_entry* class_type) {
  il_scope* members = class_type->class_type.supplement->scope;
  if (!members) return;
  if (members->kind != sk_class) assertion_failed("hoist_class_scope_entities:", "bad class member scope");
  scope_list_tails* tails = list_tails_of(scope);
  move_list_to_end(scope->constants, members->constants, tails ? &tails->constants : nullptr);
  for (variable_entry* variable = members->variables; variable; variable = variable->next)
    if (variable->storage_kind == lsk_external_declaration || variable->storage_kind == lsk_external_definition)
      variable->header.flags_c |= scfc_final_name;
  move_list_to_end(scope->variables, members->variables, tails ? &tails->variables : nullptr);
  move_list_to_end(scope->routines, members->routines, tails ? &tails->routines : nullptr);
  insert_types_after(class_type, members->types, tails ? &tails->types : nullptr);
  move_list_to_end(scope->pragmas, members->pragmas, tails ? &tails->pragmas : nullptr);
  move_list_to_end(scope->asm_entries, members->asm_entries, tails ? &tails->asm_entries : nullptr);
}

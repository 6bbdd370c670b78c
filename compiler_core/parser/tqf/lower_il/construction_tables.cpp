/* VTTs and the construction groups they point into. A class's VTT layout is worked out once
   per unit: its entries (each a table of the class's own group or of a construction group),
   where each base's part starts, and which entry holds each table pointer of the class's
   group. The parts of the bases have the bases' own VTT layout, so a base's constructor finds
   its entries at the same indices in its own VTT and in the part a derived class passes it. */
#include "compiler_core/parser/tqf/lower_il/construction_tables.h"

#include "compiler_core/parser/tqf/class_decl/virtual_functions.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/virtual_base_entries.h"
#include "compiler_core/parser/tqf/lower_name/mangling_buffer.h"
#include "compiler_core/parser/tqf/lower_name/special_names.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <map>
#include <set>
#include <unordered_map>

namespace {

using base_path = std::vector<base_class_entry*>;

/* One entry: the table, in the group of the subobject `group_path` leads to (the class's own
   group for none), of the subobject `table_path` leads to from that subobject. */
struct vtt_entry {
  base_path group_path;
  base_path table_path;
};

struct vtt_layout {
  std::vector<vtt_entry> entries;
  std::map<const base_class_entry*, int32_t> base_parts;
  std::map<base_path, int32_t> table_entries;
  std::vector<base_path> group_paths;
};

struct construction_cache {
  type_entry* element_type = nullptr;
  type_entry* parameter_type = nullptr;
  std::unordered_map<const type_entry*, vtt_layout> layouts;
  std::unordered_map<const type_entry*, variable_entry*> variables;
};
construction_cache cache;

bool is_direct_nonvirtual(const base_class_entry* base) {
  return (base->base_flags & bcf_direct) && !(base->base_flags & bcf_virtual);
}

class vtt_builder {
 public:
  explicit vtt_builder(type_entry* complete) : complete_(complete) {}

  /* The (sub-)VTT of the subobject `group_path` leads to; the complete class's adds its
     virtual bases' parts. */
  void build(const base_path& group_path) {
    bool top = group_path.empty();
    type_entry* subobject = top ? complete_ : base_class_of(group_path.back());
    if (!top) layout_.group_paths.push_back(group_path);
    layout_.entries.push_back(vtt_entry{group_path, {}});
    for (base_class_entry* base = subobject->class_type.supplement->base_classes; base; base = base->next)
      if (is_direct_nonvirtual(base) && class_has_virtual_bases(base_class_of(base)))
        build_part(group_path, base, top);
    std::set<const type_entry*> visited;
    add_table_pointers(subobject, group_path, {}, false, &visited, top);
    if (!top) return;
    for (base_class_entry* base = complete_->class_type.supplement->base_classes; base; base = base->next)
      if ((base->base_flags & bcf_virtual) && class_has_virtual_bases(base_class_of(base)))
        build_part(group_path, base, top);
  }

  vtt_layout take() { return std::move(layout_); }

 private:
  void build_part(const base_path& group_path, base_class_entry* base, bool top) {
    if (top) layout_.base_parts[base] = int32_t(layout_.entries.size() + 1);
    base_path part = group_path;
    part.push_back(base);
    build(part);
  }

  /* The bases of `owner` (the subobject `path` leads to from the VTT's subobject) whose table
     pointers the VTT holds, depth first. */
  void add_table_pointers(type_entry* owner, const base_path& group_path, const base_path& path, bool virtual_path,
                          std::set<const type_entry*>* visited, bool top) {
    type_entry* subobject = group_path.empty() ? complete_ : base_class_of(group_path.back());
    for (base_class_entry* base = owner->class_type.supplement->base_classes; base; base = base->next) {
      if (!(base->base_flags & bcf_direct)) continue;
      type_entry* base_class = base_class_of(base);
      base_path below = path;
      bool virtual_below = virtual_path;
      if (base->base_flags & bcf_virtual) {
        if (!visited->insert(base_class).second) continue;
        below = {find_base_class_of_kind(subobject, base_class, true)};
        virtual_below = true;
      } else {
        below.push_back(base);
      }
      bool primary = !(base->base_flags & bcf_virtual) && base == owner->class_type.supplement->primary_base;
      if (is_dynamic_class(base_class) && (class_has_virtual_bases(base_class) || virtual_below) && !primary) {
        layout_.entries.push_back(vtt_entry{group_path, below});
        if (top) layout_.table_entries[below] = int32_t(layout_.entries.size());
      }
      add_table_pointers(base_class, group_path, below, virtual_below, visited, top);
    }
  }

  type_entry* complete_;
  vtt_layout layout_;
};

const vtt_layout& layout_of(type_entry* class_type) {
  class_type = f_skip_typerefs(class_type);
  auto found = cache.layouts.find(class_type);
  if (found != cache.layouts.end()) return found->second;
  if (!class_has_virtual_bases(class_type)) assertion_failed("get_vtt_variable:", "class without virtual bases");
  vtt_builder builder(class_type);
  builder.build({});
  return cache.layouts[class_type] = builder.take();
}

constant_entry* entry_initializer(type_entry* class_type, const vtt_entry& entry) {
  const vtable_group_layout& group =
      entry.group_path.empty() ? vtable_group(class_type) : construction_group(class_type, entry.group_path);
  const subobject_vtable* table = table_for_path(group, entry.table_path);
  if (!table) assertion_failed("define_vtt_variable:", "subobject without a table");
  constant_entry* constant = vtable_address_constant(group, *table);
  constant->type = vtt_element_type();
  return constant;
}

}  // namespace

type_entry* vtt_element_type() {
  return made_once_in_file_scope(cache.element_type,
                                 [] { return qualified_type(vtable_pointer_type(), tq_const, 0); });
}

type_entry* vtt_parameter_type() {
  return made_once_in_file_scope(cache.parameter_type,
                                 [] { return make_pointer_type(vtt_element_type(), true, false); });
}

bool is_vtt_parameter(const variable_entry* parameter) {
  return parameter && f_skip_typerefs(parameter->type) == vtt_parameter_type();
}

int32_t vtt_index_of_base(type_entry* class_type, base_class_entry* base) {
  if (!class_has_virtual_bases(base_class_of(base))) return 0;
  const vtt_layout& layout = layout_of(class_type);
  auto found = layout.base_parts.find(base);
  if (found == layout.base_parts.end()) assertion_failed("add_constructor_call:", "base without its VTT part");
  return found->second;
}

int32_t vtt_index_of_table(type_entry* class_type, const subobject_vtable& table) {
  const vtt_layout& layout = layout_of(class_type);
  auto found = layout.table_entries.find(table.path);
  return found == layout.table_entries.end() ? 0 : found->second;
}

std::vector<std::vector<base_class_entry*>> construction_group_paths(type_entry* class_type) {
  return layout_of(class_type).group_paths;
}

variable_entry* vtt_variable(type_entry* class_type) {
  class_type = f_skip_typerefs(class_type);
  variable_entry*& variable = cache.variables[class_type];
  if (!variable)
    variable = make_table_variable(class_type, vtt_element_type(), layout_of(class_type).entries.size(), "__vtt",
                                   mangled_special_name("TT", class_type));
  return variable;
}

expr_node* vtt_address_node(type_entry* class_type) {
  variable_entry* variable = vtt_variable(class_type);
  variable_use_marks(variable) |= vum_referenced | vum_used;
  // The VTT lies in near memory while the parameter is a default data pointer: in the large
  // data model the two differ in width.
  return make_cast_if_needed(array_variable_to_pointer(variable), vtt_parameter_type());
}

void define_vtt_variable(type_entry* class_type) {
  if (!class_vtable_variable(class_type)) assertion_failed("define_vtt_variable:", "class without table variable");
  variable_entry* variable = vtt_variable(class_type);
  define_table_variable(variable, [&] {
    constant_entry* aggregate = alloc_constant(ck_aggregate);
    aggregate->type = variable->type;
    for (const vtt_entry& entry : layout_of(class_type).entries)
      append_to_aggregate(aggregate, entry_initializer(class_type, entry));
    return aggregate;
  });
}

expr_node* vtt_entry_address(variable_entry* vtt, int32_t index) {
  if (!vtt) assertion_failed("vtt_entry_address:", "no VTT");
  expr_node* pointer = make_variable_node(vtt);
  if (index == 1) return pointer;
  pointer->next = make_sized_int_constant(uint64_t(index - 1), ik_int);
  return make_operator_node(eok_pointer_add, pointer->type, pointer);
}

void construction_tables_reset_unit() { cache = construction_cache{}; }

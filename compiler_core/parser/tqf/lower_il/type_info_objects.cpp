/* Run-time type information objects. The library classes are lowered structures made once per
   unit: "__type_info" {__vptr, __name}, each kind a structure whose first field "base" is its
   library base class, then the kind's own fields. A type's object is a const variable of its
   kind's structure: the pointer into the library class's table (at its address point), the
   address of the type's name string ("_ZTS" and the encoding), then what the kind adds (a
   class's bases, a pointer's qualifiers and pointee). A dynamic class's object lies with its
   table; any other class's is defined in each unit that needs it; the library supplies the
   fundamental types and plain and const pointers to them. */
#include "compiler_core/parser/tqf/lower_il/type_info_objects.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/il_walk/lowering_types.h"
#include "compiler_core/parser/tqf/il_walk/needed_marking.h"
#include "compiler_core/parser/tqf/layout/class_layout.h"
#include "compiler_core/parser/tqf/literals/literals.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/virtual_base_entries.h"
#include "compiler_core/parser/tqf/lower_il/virtual_tables.h"
#include "compiler_core/parser/tqf/lower_name/mangling_buffer.h"
#include "compiler_core/parser/tqf/lower_name/special_names.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"

#include <map>
#include <string>

namespace {

// Stored in init_kind together with an initializer constant, for both the descriptors and their
// name strings.
constexpr uint8_t constant_initializer = 1;
constexpr uint8_t access_public = 0;
// These two bits describe the whole hierarchy and go into the "flags" field of a
// multiple-inheritance descriptor.
constexpr uint64_t vmi_repeated_base = 0x1;
constexpr uint64_t vmi_diamond = 0x2;
// These two bits describe one direct base. They share the "offset_flags" word with its offset,
// which is shifted left by 8 so that the low byte is left for them.
constexpr uint64_t base_is_virtual = 0x1;
constexpr uint64_t base_is_public = 0x2;

// What has been made for the current unit. Each entry starts null and is filled at its first
// request, so equal requests share one structure or variable. The pointers belong to that unit and
// must not outlive it.
struct typeinfo_cache {
  type_entry* classes[type_info_class_count] = {};
  // Multiple-inheritance structures keyed by their number of direct bases, since the length of the
  // "base_info" array is part of the type. The structure for one base is kept in `classes`
  // instead.
  std::map<uint64_t, type_entry*> vmi_variants;
  type_entry* base_class_spec = nullptr;
  variable_entry* library_tables[type_info_class_count] = {};
  // Descriptor variables keyed by mangled name rather than by type entry, so two entries that
  // encode alike get one variable.
  std::map<std::string, variable_entry*> variables;
};
typeinfo_cache cache;

// Indexed by the tik_ kind, so the order here must follow the order of those constants.
const char* const structure_names[type_info_class_count] = {
    "__type_info",         "__fundamental_type_info", "__enum_type_info",     "__array_type_info",
    "__function_type_info", "__class_type_info",      "__si_class_type_info", "__vmi_class_type_info",
    "__pbase_type_info",   "__pointer_type_info",     "__pointer_to_member_type_info"};

// Looks through typedefs before each test, because a typedef can stand between a reference and
// what it refers to. A type and a reference to it therefore share one descriptor.
type_entry* strip_references(type_entry* type) {
  type = f_skip_typerefs(type);
  while (type_is_reference(type)) type = f_skip_typerefs(type->pointer.pointed_to_type);
  return type;
}

type_entry* const_pointer_to(type_entry* type) {
  return make_pointer_type(qualified_type(type, tq_const, 0), true, false);
}

// The base list also holds indirect bases, so entries without bcf_direct are skipped. The class
// must have its supplement: there is no null test here.
uint64_t direct_base_count(type_entry* class_type) {
  uint64_t count = 0;
  for (base_class_entry* base = class_type->class_type.supplement->base_classes; base; base = base->next)
    if (base->base_flags & bcf_direct) ++count;
  return count;
}

type_entry* base_class_spec_type() {
  if (!cache.base_class_spec) {
    type_entry* structure = make_type_in_current_scope(tk_struct);
    append_field(structure, "tinfo", const_pointer_to(get_typeinfo_class(tik_class, nullptr)));
    // A signed long, because a virtual base's part of it can be negative.
    append_field(structure, "offset_flags", cached_integer_type(ik_long));
    lay_out_and_name(structure, "__base_class_spec_type");
    cache.base_class_spec = structure;
  }
  return cache.base_class_spec;
}

// Builds the structure of one library class. Nested library classes are fetched through
// get_typeinfo_class, which may come back here for them; the recursion ends at tik_type_info,
// which has no "base" field. Field order matters, as the initializers below append their constants
// in the same order.
type_entry* make_typeinfo_class(uint8_t kind, uint64_t base_count) {
  type_entry* structure = make_type_in_current_scope(tk_struct);
  type_entry* unsigned_int = cached_integer_type(ik_unsigned_int);
  switch (kind) {
    case tik_type_info:
      append_field(structure, "__vptr", vtable_pointer_type());
      append_field(structure, "__name", const_pointer_to(cached_integer_type(ik_char)));
      break;
    case tik_single_inheritance_class:
      append_field(structure, "base", get_typeinfo_class(tik_class, nullptr));
      append_field(structure, "base_type", const_pointer_to(get_typeinfo_class(tik_class, nullptr)));
      break;
    case tik_multiple_inheritance_class:
      append_field(structure, "base", get_typeinfo_class(tik_class, nullptr));
      append_field(structure, "flags", unsigned_int);
      append_field(structure, "base_count", unsigned_int);
      // The array bound is why this kind needs a separate structure for each number of direct
      // bases.
      append_field(structure, "base_info", bounded_array_type(base_class_spec_type(), base_count));
      break;
    case tik_pointer_base:
      append_field(structure, "base", get_typeinfo_class(tik_type_info, nullptr));
      append_field(structure, "flags", unsigned_int);
      append_field(structure, "pointee", const_pointer_to(get_typeinfo_class(tik_type_info, nullptr)));
      break;
    case tik_pointer:
      append_field(structure, "base", get_typeinfo_class(tik_pointer_base, nullptr));
      break;
    case tik_pointer_to_member:
      append_field(structure, "base", get_typeinfo_class(tik_pointer_base, nullptr));
      append_field(structure, "context", const_pointer_to(get_typeinfo_class(tik_class, nullptr)));
      break;
    // Fundamental, enum, array and function descriptors add nothing to the base part, so a single
    // "base" field is enough. The plain class kind comes here too.
    default:
      append_field(structure, "base", get_typeinfo_class(tik_type_info, nullptr));
  }
  lay_out_and_name(structure, structure_names[kind]);
  return structure;
}

/* The pointer into the library class's table, at its address point: "_ZTVN10__cxxabiv1", the
   class's name, "E", declared once per unit. */
constant_entry* library_table_pointer(uint8_t kind) {
  // A reference to the cache slot, so the variable made below is remembered by assigning to it.
  variable_entry*& table = cache.library_tables[kind];
  if (!table) {
    type_entry* entries = make_unbounded_array_type(vtable_entry_type());
    table = make_lowered_variable(nullptr, false, entries, lsk_external_declaration);
    add_variable_to_lowering_scope(table, il_header.file_scope);
    std::string name = type_info_class_names[kind];
    // The 10 is the length of "__cxxabiv1", and the class name gets its own length in front. For
    // the 17 characters of "__class_type_info" the result is
    // "_ZTVN10__cxxabiv117__class_type_infoE".
    std::string text = "_ZTVN10__cxxabiv1" + std::to_string(name.size()) + name + "E";
    set_external_name(&table->header, text.c_str());
    table->header.flags_c |= scfc_final_name;
  }
  constant_entry* constant = alloc_constant(ck_address);
  make_variable_address_constant(table, constant, false);
  // The address point lies behind two entries, the offset to top and the type information pointer.
  // With 8-byte entries the offset is 16.
  constant->address.offset = 2 * vtable_entry_size();
  constant->type = vtable_pointer_type();
  return constant;
}

/* The run-time library defines the type information of the fundamental types and of plain
   and const pointers to them. */
bool supplied_by_library(type_entry* type) {
  auto fundamental = [](type_entry* t) {
    return type_is_void(t) || type_is_integral_non_enum(t) || type_is_real_floating(t) || type_is_nullptr_t(t);
  };
  if (fundamental(type)) return true;
  if (!type_is_pointer_not_reference(type)) return false;
  type_entry* pointee = type->pointer.pointed_to_type;
  // Only const may remain on the pointee. `const char*` passes, `volatile char*` fails on its
  // volatile bit, and `char**` fails because its pointee is itself a pointer.
  uint32_t qualifiers = cumulative_type_qualifiers(pointee, false).qualifiers & tq_cv;
  return fundamental(f_skip_typerefs(pointee)) && (qualifiers & ~tq_const) == 0;
}

/* Stripping every pointer level (and taking a member pointer's class) reaches an incomplete
   class or array: each unit that needs its type information keeps a copy of its own. */
bool leads_to_incomplete_type(type_entry* type) {
  // Each turn removes one level, so the loop ends. For a member pointer the class is followed, not
  // the member's type: a pointer to a pointer to an incomplete class gives true, as does a pointer
  // to a member of that class.
  for (;;) {
    if (type_is_pointer_not_reference(type)) type = f_skip_typerefs(type->pointer.pointed_to_type);
    else if (type->kind == tk_ptr_to_member) type = f_skip_typerefs(type->ptr_to_member.member_class_type);
    else break;
  }
  return (is_class_kind(type->kind) || type->kind == tk_array) && type_is_incomplete(type);
}

// Looks at every enclosing scope, not just the nearest, so a class nested in a local class counts
// as local too.
bool is_local_entity(const source_corresp& header) {
  for (il_scope* scope = header.parent_scope; scope; scope = scope->parent)
    if (is_local_scope_kind(scope->kind)) return true;
  return false;
}

// Chooses how the unit holds a type's descriptor: a private copy, a definition, or a declaration
// of one defined elsewhere. Tests run from the most restrictive case on, and the name string is
// given the same storage as the descriptor.
uint8_t storage_for(type_entry* type) {
  if (is_class_kind(type->kind)) {
    // Tested before is_dynamic_class, so an incomplete or local class gets a private copy without
    // its virtual table being considered.
    if (type_is_incomplete(type) || is_local_entity(type->header)) return lsk_static;
    if (is_dynamic_class(type))
      return class_table_defined_here(type) ? lsk_external_definition : lsk_external_declaration;
    return lsk_external_definition;
  }
  // A unit of the run-time library itself defines what every other unit takes from it.
  if (!front_end_settings.building_runtime && supplied_by_library(type)) return lsk_external_declaration;
  // A private copy keeps a descriptor that records an incomplete type apart from the one a unit
  // with the complete type defines under the same name.
  return leads_to_incomplete_type(type) ? lsk_static : lsk_external_definition;
}

constant_entry* integer_constant(uint64_t value, uint8_t int_kind) {
  constant_entry* constant = alloc_constant(ck_integer);
  integer_constant_of_kind(constant, value, int_kind);
  constant->type = cached_integer_type(int_kind);
  return constant;
}

// Elements are appended in the order given, which must be the field order of `type`; nothing here
// compares the two.
constant_entry* aggregate_of(type_entry* type, std::initializer_list<constant_entry*> elements) {
  constant_entry* aggregate = alloc_constant(ck_aggregate);
  aggregate->type = type;
  for (constant_entry* element : elements) append_to_aggregate(aggregate, element);
  return aggregate;
}

/* Only a key function's definition gives a descriptor and its name one unit of their own. */
bool typeinfo_defined_by_every_user(type_entry* type, uint8_t storage) {
  // Static copies and mere declarations are excluded by the storage test; class_key_function is
  // then asked about classes alone.
  return storage == lsk_external_definition && (!is_class_kind(type->kind) || !class_key_function(type));
}

/* "_ZTS" and the encoding: the type's name, a string the unit keeps where the object is. */
constant_entry* name_string_address(type_entry* type, uint8_t storage) {
  std::string text = mangled_type_encoding_text(type);
  // One more than the text for the terminating zero. An encoding of one character, such as "i" for
  // int, gives an array of two.
  type_entry* array = bounded_array_type(qualified_type(cached_integer_type(ik_char), tq_const, 0), text.size() + 1);
  std::string name_text = mangled_special_name("TS", type);
  variable_entry* name = make_lowered_variable(name_text.c_str(), false, array, storage);
  add_variable_to_lowering_scope(name, il_header.file_scope);
  set_external_name(&name->header, name_text.c_str());
  name->header.flags_c |= scfc_final_name;
  if (typeinfo_defined_by_every_user(type, storage)) name->origin_marks |= vom_defined_where_used;
  constant_entry* string = alloc_constant(ck_string);
  string->type = array;
  // The constant keeps a pointer to its bytes, so they are copied out of `text`, which is gone
  // when this function returns.
  char* bytes = static_cast<char*>(alloc_il_like(string, text.size() + 1));
  text.copy(bytes, text.size());
  // std::string::copy writes no terminator, so it is stored separately; the length set below
  // counts it.
  bytes[text.size()] = 0;
  string->string.bytes = bytes;
  string->string.length = text.size() + 1;
  // Replaces just the character-kind bits and keeps the constant's other flags.
  string->flags_a = uint8_t((string->flags_a & ~cfa_char_kind_mask) | clk_plain);
  name->init_kind = constant_initializer;
  name->initializer = string;
  mark_as_needed(name, iek_variable);
  constant_entry* address = alloc_constant(ck_address);
  make_variable_address_constant(name, address, false);
  address->type = const_pointer_to(cached_integer_type(ik_char));
  return address;
}

// The innermost {__vptr, __name} pair of a descriptor. The table is chosen by the kind of `type`
// itself, not by the structure this part is nested in, so a class with several bases points at the
// multiple-inheritance class's table although the pair sits inside its class part.
constant_entry* type_info_part(type_entry* type, uint8_t storage) {
  return aggregate_of(get_typeinfo_class(tik_type_info, nullptr),
                      {library_table_pointer(get_typeinfo_kind(type)), name_string_address(type, storage)});
}

// Builds the value for the three class kinds, all starting with the same class part. Taking the
// address of a base's descriptor goes through find_typeinfo_variable, so defining a class can
// define the descriptors of its bases as well.
constant_entry* class_initializer(type_entry* class_type, uint8_t kind, uint8_t storage) {
  constant_entry* class_part =
      aggregate_of(get_typeinfo_class(tik_class, nullptr), {type_info_part(class_type, storage)});
  type_entry* class_info_pointer = const_pointer_to(get_typeinfo_class(tik_class, nullptr));
  class_supplement* supplement = class_type->class_type.supplement;
  if (kind == tik_class) return class_part;
  if (kind == tik_single_inheritance_class) {
    base_class_entry* base = supplement->base_classes;
    while (base && !(base->base_flags & bcf_direct)) base = base->next;
    if (!base) assertion_failed("define_typeinfo_variable:", "single-inheritance class without a direct base");
    return aggregate_of(get_typeinfo_class(kind, class_type),
                        {class_part, typeinfo_address_constant(base->base_class_type, class_info_pointer)});
  }
  uint64_t flags = 0;
  uint64_t count = 0;
  constant_entry* bases = alloc_constant(ck_aggregate);
  // The bound is counted ahead with the same bcf_direct test the loop applies, so it matches both
  // the number of elements appended and the array field of the structure from get_typeinfo_class.
  bases->type = bounded_array_type(base_class_spec_type(), direct_base_count(class_type));
  // Visits indirect bases too. They must reach the flag tests, since a repeated base or a diamond
  // can lie further up the hierarchy, and are skipped only afterwards, before a record is made.
  for (base_class_entry* base = supplement->base_classes; base; base = base->next) {
    bool virtual_base = base->base_flags & bcf_virtual;
    // A virtual base reached along several paths is one subobject: the hierarchy is a diamond.
    // Several subobjects of one class (a virtual one among them, which has a record of its own)
    // are a repeated base.
    if (virtual_base && base->derivations && base->derivations->next) flags |= vmi_diamond;
    else if ((base->base_flags & bcf_ambiguous) && !virtual_base) flags |= vmi_repeated_base;
    if (!(base->base_flags & bcf_direct)) continue;
    // A virtual base's offset is read from the object's table: the place of that entry.
    uint64_t offset_flags =
        virtual_base ? (uint64_t(int64_t(virtual_base_slot(class_type, base->base_class_type)) *
                                 int64_t(vtable_entry_size()))
                        << 8) | base_is_virtual
                     : base->offset << 8;
    // A public non-virtual base at offset 16 gives 16 * 256 + 2 = 4098. A public virtual base
    // whose slot is -3, with 8-byte entries, gives -24 * 256 + 3 = -6141; the unsigned arithmetic
    // keeps the bit pattern that the signed long field then holds.
    if (principal_derivation(base)->access == access_public) offset_flags |= base_is_public;
    constant_entry* spec = aggregate_of(
        base_class_spec_type(), {typeinfo_address_constant(base->base_class_type, class_info_pointer),
                                 integer_constant(offset_flags, ik_long)});
    append_to_aggregate(bases, spec);
    ++count;
  }
  return aggregate_of(get_typeinfo_class(kind, class_type), {class_part, integer_constant(flags, ik_unsigned_int),
                                                             integer_constant(count, ik_unsigned_int), bases});
}

// Serves pointers and member pointers, which share the {base, flags, pointee} part; a member
// pointer adds its class behind it.
constant_entry* pointer_initializer(type_entry* type, uint8_t kind, uint8_t storage) {
  type_entry* pointee = kind == tik_pointer ? type->pointer.pointed_to_type : type->ptr_to_member.member_type;
  // Qualifiers of the pointee are recorded as flags, while the pointee descriptor is that of the
  // unqualified type. For `const char*` the flags are 0x1 and the pointee is the descriptor of
  // char.
  uint32_t qualifiers = cumulative_type_qualifiers(pointee, false).qualifiers;
  uint64_t flags = 0;
  if (qualifiers & tq_const) flags |= 0x1;
  if (qualifiers & tq_volatile) flags |= 0x2;
  if (qualifiers & tq_restrict) flags |= 0x4;
  // The pointer test follows the whole chain, so a pointer to a pointer to an incomplete class is
  // flagged too. The member pointer test looks at its own class alone.
  if (kind == tik_pointer && leads_to_incomplete_type(type)) flags |= 0x8;
  else if (kind == tik_pointer_to_member && type_is_incomplete(f_skip_typerefs(type->ptr_to_member.member_class_type)))
    flags |= 0x10;
  type_entry* type_info_pointer = const_pointer_to(get_typeinfo_class(tik_type_info, nullptr));
  constant_entry* base_part =
      aggregate_of(get_typeinfo_class(tik_pointer_base, nullptr),
                   {type_info_part(type, storage), integer_constant(flags, ik_unsigned_int),
                    typeinfo_address_constant(unqualified_type(pointee), type_info_pointer)});
  // The plain pointer structure has the shared part as its single field, hence an aggregate of one
  // element.
  if (kind == tik_pointer) return aggregate_of(get_typeinfo_class(kind, nullptr), {base_part});
  type_entry* class_info_pointer = const_pointer_to(get_typeinfo_class(tik_class, nullptr));
  return aggregate_of(get_typeinfo_class(kind, nullptr),
                      {base_part, typeinfo_address_constant(type->ptr_to_member.member_class_type, class_info_pointer)});
}

// Gives the variable its value. Its storage kind must be set already, because it is read here and
// passed on to the name string. The caller has entered the variable in the cache, so a request for
// the same type made while the value is built returns it.
void define_typeinfo_variable(variable_entry* variable, type_entry* type, uint8_t kind) {
  uint8_t storage = variable->storage_kind;
  constant_entry* value = nullptr;
  // The range test relies on the three class kinds being consecutive, with tik_class first and
  // tik_multiple_inheritance_class last.
  if (kind >= tik_class && kind <= tik_multiple_inheritance_class) value = class_initializer(type, kind, storage);
  else if (kind == tik_pointer || kind == tik_pointer_to_member) value = pointer_initializer(type, kind, storage);
  else value = aggregate_of(get_typeinfo_class(kind, nullptr), {type_info_part(type, storage)});
  variable->init_kind = constant_initializer;
  variable->initializer = value;
  // Made while the unit is lowered, after the walk that marks what the unit needs.
  mark_as_needed(variable, iek_variable);
}

}  // namespace

// Classifies a type after removing references and typedefs. The result selects the structure, the
// library table and the initializer, so all three agree for a given type.
uint8_t get_typeinfo_kind(type_entry* type) {
  type = strip_references(type);
  // Enums come before the integral test, so that none can be classified as fundamental.
  if (type_is_enum(type)) return tik_enum;
  if (type_is_void(type) || type_is_integral(type) || type_is_floating(type) || type_is_nullptr_t(type))
    return tik_fundamental;
  if (type->kind == tk_array) return tik_array;
  if (type->kind == tk_routine) return tik_function;
  if (type_is_pointer_not_reference(type)) return tik_pointer;
  if (type->kind == tk_ptr_to_member) return tik_pointer_to_member;
  if (!is_class_kind(type->kind)) assertion_failed("get_typeinfo_kind:", "bad type");
  // A class without a supplement is treated as having no bases and gets the plain class kind.
  base_class_entry* bases = type->class_type.supplement ? type->class_type.supplement->base_classes : nullptr;
  if (!bases) return tik_class;
  uint64_t direct = 0;
  for (base_class_entry* base = bases; base; base = base->next) {
    if (!(base->base_flags & bcf_direct)) continue;
    ++direct;
    // The single-inheritance structure has no room for an offset or flags, so it fits just a
    // public, non-virtual base at offset 0. A class with one private base therefore takes the
    // multiple-inheritance kind with a base count of 1.
    bool plain = !(base->base_flags & bcf_virtual) && base->offset == 0 && principal_derivation(base)->access == access_public;
    if (direct > 1 || !plain) return tik_multiple_inheritance_class;
  }
  return tik_single_inheritance_class;
}

// Returns the structure for a kind, making it at the first request. `class_type` matters for the
// multiple-inheritance kind alone, where its direct bases set the array length; a null one counts
// as one base.
type_entry* get_typeinfo_class(uint8_t kind, type_entry* class_type) {
  if (kind >= type_info_class_count) assertion_failed("get_typeinfo_class:", "bad kind");
  int32_t saved;
  // The structures are cached for the whole unit, so they are made in the file-scope region even
  // when a routine is being lowered. Each switch is paired with a restore.
  switch_to_file_scope_region(&saved);
  type_entry* result = nullptr;
  uint64_t count = class_type ? direct_base_count(class_type) : 1;
  // Two direct bases use the variant under key 2; one base uses the common slot below, whose
  // structure is made with a count of 1.
  if (kind == tik_multiple_inheritance_class && count != 1) {
    type_entry*& variant = cache.vmi_variants[count];
    if (!variant) variant = make_typeinfo_class(kind, count);
    result = variant;
  } else {
    type_entry*& slot = cache.classes[kind];
    if (!slot) slot = make_typeinfo_class(kind, 1);
    result = slot;
  }
  restore_il_region(saved);
  return result;
}

// Finds or makes the descriptor variable of a type, and defines it if this unit should. A later
// call can turn an earlier declaration into a definition, but a variable that is no longer a
// declaration is returned as it is.
variable_entry* find_typeinfo_variable(type_entry* type) {
  type = strip_references(type);
  std::string name = mangled_special_name("TI", type);
  // A first request inserts a null entry. The reference stays valid while nested requests for
  // bases or pointees add entries, as inserting into a std::map moves no element.
  variable_entry*& variable = cache.variables[name];
  // Whether a unit defines a class's table can change while the unit is read (the implicit
  // members it defines late), so a declaration is asked again: the table's own request, when
  // the table is defined, finds the object to be defined too.
  if (variable && variable->storage_kind != lsk_external_declaration) return variable;
  uint8_t storage = storage_for(type);
  // Still defined elsewhere, so the existing declaration serves and nothing is changed.
  if (variable && storage == lsk_external_declaration) return variable;
  int32_t saved;
  switch_to_file_scope_region(&saved);
  uint8_t kind = get_typeinfo_kind(type);
  // When a declaration becomes a definition the same variable is kept, so address constants and
  // expressions that already name it stay correct.
  if (!variable) {
    type_entry* object_type =
        qualified_type(get_typeinfo_class(kind, is_class_kind(type->kind) ? type : nullptr), tq_const, 0);
    variable = make_lowered_variable(name.c_str(), false, object_type, storage);
    add_variable_to_lowering_scope(variable, il_header.file_scope);
    set_external_name(&variable->header, name.c_str());
    variable->header.flags_c |= scfc_final_name;
  }
  // Set before define_typeinfo_variable, which takes the storage of the name string from it.
  variable->storage_kind = storage;
  if (typeinfo_defined_by_every_user(type, storage)) variable->origin_marks |= vom_defined_where_used;
  if (storage != lsk_external_declaration) define_typeinfo_variable(variable, type, kind);
  restore_il_region(saved);
  return variable;
}

// The caller chooses the pointer type, as one descriptor may be needed as a pointer to the general
// class or to the class kind's structure. The call can define the descriptor as a side effect.
constant_entry* typeinfo_address_constant(type_entry* type, type_entry* constant_type) {
  constant_entry* constant = alloc_constant(ck_address);
  variable_entry* variable = find_typeinfo_variable(type);
  make_variable_address_constant(variable, constant, false);
  constant->type = constant_type;
  return constant;
}

// The expression form of the address. `kind` sets the structure the result points to and need not
// be the kind of `type`, so a caller can ask for a pointer to a library base class.
expr_node* typeinfo_address_node(type_entry* type, uint8_t kind) {
  variable_entry* variable = find_typeinfo_variable(type);
  return make_generated_cast(address_of_variable_expr(variable), const_pointer_to(get_typeinfo_class(kind, nullptr)));
}

// Assigning a fresh cache drops all the structures, tables and variables together, so none of the
// last unit's entries can be handed out in the next.
void type_info_objects_reset_unit() { cache = typeinfo_cache{}; }

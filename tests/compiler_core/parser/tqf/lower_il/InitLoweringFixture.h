// The initialization lowering tests' fixture: constants written compactly (integers, aggregates,
// repeats, designators, dynamic elements) and read back as one line of text, struct types with
// named fields, and a lowering context at file scope.
#pragma once

#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_state.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "tests/compiler_core/parser/tqf/lower_il/LoweringFixture.h"

#include <initializer_list>
#include <string>

// Tests derive from this class, build constants with the static helpers and compare results
// through ConstantText.
class InitLoweringFixture : public LoweringFixture {
protected:
  // The state is reset before the file-scope context is pushed. file_context is already zeroed by
  // then, because member initializers run before this body.
  InitLoweringFixture() {
    init_lowering_reset_for_compilation();
    install_type_identity_answers();
    push_lowering_context(&file_context, il_header.file_scope, nullptr);
  }
  // Resetting here as well keeps one test's state from reaching the next; file_context still
  // exists while this body runs.
  ~InitLoweringFixture() override { init_lowering_reset_for_compilation(); }

  static constant_entry* K(uint64_t value) {
    constant_entry* constant = alloc_constant(ck_integer);
    integer_constant_of_kind(constant, value, ik_int);
    return constant;
  }
  // Elements are chained in the given order through their own next pointers. A constant can
  // therefore belong to one aggregate at a time, and a second use needs a new constant.
  static constant_entry* Aggregate(type_entry* type, std::initializer_list<constant_entry*> elements) {
    constant_entry* aggregate = alloc_constant(ck_aggregate);
    aggregate->type = type;
    for (constant_entry* element : elements) {
      // The first element becomes the head; each later one is hooked behind the current last.
      if (aggregate->aggregate.last) aggregate->aggregate.last->next = element;
      else aggregate->aggregate.first = element;
      aggregate->aggregate.last = element;
    }
    return aggregate;
  }
  // Repeat(5, K(0)) stands for five zeros and reads "R5(0)" in ConstantText.
  static constant_entry* Repeat(uint64_t count, constant_entry* value) {
    constant_entry* repeat = alloc_constant(ck_init_repeat);
    repeat->repeat.count = count;
    repeat->repeat.element = value;
    return repeat;
  }
  // The field is not set here, and ConstantText relies on that to print an index, "[2]" for At(2),
  // rather than a member name.
  static constant_entry* At(uint64_t index) {
    constant_entry* designator = alloc_constant(ck_designator);
    designator->designator.index = index;
    return designator;
  }
  static constant_entry* Field(field_entry* field) {
    constant_entry* designator = alloc_constant(ck_designator);
    designator->designator.field = field;
    return designator;
  }
  // A dynamic element computed by `expression` at run time.
  static constant_entry* Dynamic(expr_node* expression) {
    // The element takes its type from the expression, which must therefore be non-null and already
    // typed.
    constant_entry* element = alloc_constant(ck_dynamic_init);
    element->init = alloc_dynamic_init(dik_expression);
    element->init->expression = expression;
    element->type = expression->type;
    return element;
  }
  // A struct (or union) of int fields with the given names.
  static type_entry* Struct(std::initializer_list<const char*> names, uint8_t kind = tk_struct) {
    type_entry* type = alloc_type(kind);
    // link points at the pointer to fill next, so the first field needs no special case and the
    // order of names is kept.
    field_entry** link = &type->class_type.fields;
    uint64_t offset = 0;
    for (const char* name : names) {
      field_entry* field = alloc_field();
      field->header.name = name;
      field->type = Int();
      // Each int takes 2 bytes: three names give offsets 0, 2 and 4 and size 6, while a union puts
      // them all at 0 with size 2. Changing a field's type afterwards updates neither offsets nor
      // size.
      field->offset = kind == tk_union ? 0 : offset;
      offset += 2;
      *link = field;
      link = &field->next;
    }
    type->size = kind == tk_union ? 2 : offset;
    return type;
  }
  // Returns the first match, or nullptr when no field has the name. The comparison builds a string
  // from each name, so the fields passed over must be named too.
  static field_entry* FieldNamed(type_entry* type, const char* name) {
    for (field_entry* field = type->class_type.fields; field; field = field->next)
      if (std::string(field->header.name) == name) return field;
    return nullptr;
  }

  // Integers by value, repeats as R<count>(value), aggregates in braces, dynamic elements as D.
  static std::string ConstantText(const constant_entry* constant) {
    // Nested constants are printed recursively: 1, three zeros, a designator for index 5 and 7
    // read "{1 R3(0) [5] 7}".
    switch (constant->kind) {
      // The stored value is unsigned; reading it as signed makes all bits set print as -1.
      case ck_integer: return std::to_string(int64_t(constant->integer.value));
      case ck_init_repeat:
        return "R" + std::to_string(constant->repeat.count) + "(" + ConstantText(constant->repeat.element) + ")";
      case ck_dynamic_init: return "D";
      case ck_designator:
        return constant->designator.field ? "." + std::string(constant->designator.field->header.name)
                                          : "[" + std::to_string(constant->designator.index) + "]";
      case ck_aggregate: {
        std::string text = "{";
        for (const constant_entry* element = constant->aggregate.first; element; element = element->next) {
          // A length above 1 means something follows the opening brace, so a separator is due.
          if (text.size() > 1) text += " ";
          text += ConstantText(element);
        }
        return text + "}";
      }
      default: return "k" + std::to_string(constant->kind);
    }
  }

  // Its address is handed to push_lowering_context, so it is a member that lives as long as the
  // test.
  lowering_context file_context{};
};

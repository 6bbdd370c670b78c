// Shared by the tests of struct and union definitions: whole translation units read by the
// real declaration code, with the class layout at the STM8 sizes (everything aligned to one
// byte) and a helper that describes a defined struct as its members with their offsets.
#pragma once

#include "tests/compiler_core/parser/tqf/class_decl/ClassLayoutSetup.h"
#include "tests/compiler_core/parser/tqf/decls/EntityFixture.h"

#include "compiler_core/parser/tqf/class_decl/anonymous_members.h"
#include "compiler_core/parser/tqf/class_decl/bit_field_widths.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/layout/class_layout.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"

#include <string>

class ClassFixture : public EntityFixture {
protected:
  ClassFixture() {
    UseStm8ClassLayout();
    fe_console_hooks.rule_active = [](int32_t) { return false; };
    fold_settings.strict_mode_severity = ds_error;
  }
  ~ClassFixture() override {
    ResetClassLayout();
    fe_console_hooks.rule_active = nullptr;
    extension_mode = 0;
  }

  // The struct or union type of the tag visible at file scope.
  static type_entry* Tag(const char* name) {
    identifier_entry* identifier = identifier_of_spelling(name, std::strlen(name));
    for (symbol_entry* symbol = identifier ? identifier->active : nullptr; symbol; symbol = symbol->next)
      if (is_tag_kind(symbol->kind)) return symbol->value.type;
    return nullptr;
  }

  // "size: name@offset, ..." with ":width+bit" for bit fields and "?" for unnamed members.
  static std::string Layout(const type_entry* type) {
    if (!type) return "no such tag";
    std::string text = std::to_string(type->size) + ":";
    for (field_entry* field = type->class_type.fields; field; field = field->next) {
      text += std::string(" ") + (field->header.name ? field->header.name : "?") + "@" + std::to_string(field->offset);
      if (field->flags & ff_bit_field)
        text += ":" + std::to_string(field->bit_size) + "+" + std::to_string(field->bit_offset);
    }
    return text;
  }
};

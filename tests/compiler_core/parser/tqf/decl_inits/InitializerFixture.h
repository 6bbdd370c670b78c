// Shared by the initializer tests: the entity fixture with the adapter's temporary constant
// pool, and the variables' initial values read back (a packed aggregate as its bytes, other
// constants as their elements).
#pragma once

#include "tests/compiler_core/parser/tqf/decls/EntityFixture.h"

#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf_specific/constant_pool/PaConstantPool.h"

#include <cstdio>
#include <cstring>
#include <string>

/* The elements of an aggregate constant: integers as numbers, designators as "[i]" or ".field"
   (".<unnamed>" for an anonymous member), repeats as "n*value", a scalar constant as its value;
   an element built at run time as `dynamic` describes its record ("kind N" without it). */
inline std::string ConstantElements(constant_entry* constant, std::string (*dynamic)(dynamic_init*) = nullptr) {
  auto elements = [dynamic](constant_entry* element) { return ConstantElements(element, dynamic); };
  switch (constant->kind) {
  case ck_integer:
    return std::to_string(int64_t(constant->integer.value));
  case ck_string:
    return "\"" + std::string(constant->string.bytes, strnlen(constant->string.bytes, constant->string.length)) + "\"";
  case ck_designator:
    if (!constant->designator.field) return "[" + std::to_string(constant->designator.index) + "]";
    return constant->designator.field->header.name ? std::string(".") + constant->designator.field->header.name
                                                   : std::string(".<unnamed>");
  case ck_init_repeat:
    return std::to_string(constant->repeat.count) + "*" + elements(constant->repeat.element);
  case ck_aggregate: {
    std::string text = "{";
    for (constant_entry* element = constant->aggregate.first; element; element = element->next)
      text += (text.size() > 1 ? " " : "") + elements(element);
    return text + "}";
  }
  case ck_dynamic_init:
    if (dynamic) return dynamic(constant->init);
    [[fallthrough]];
  default:
    return "kind " + std::to_string(constant->kind);
  }
}

/* The adapter's temporary constant pool, which initializers make their constants in. */
inline void UseAdapterConstantPool() {
  fe_adapter_hooks.new_pooled_constant = PaNewPooledConstant;
  fe_adapter_hooks.release_pooled_constant = PaReleasePooledConstant;
  fe_adapter_hooks.pooled_constants_in_use = PaPooledConstantsInUse;
}

class InitializerFixture : public EntityFixture {
protected:
  InitializerFixture() {
    UseAdapterConstantPool();
    fe_adapter_hooks.max_object_size = [](type_entry*) -> uint64_t { return 0xFFFFFFFFu; };
    operand_adapter_hooks.check_static_object = [](constant_entry*, int) {};
    operand_adapter_hooks.check_temporary_constant = [](constant_entry*) {};
    // Only the brace rule: the others would report the basic types the tests declare.
    fe_console_hooks.rule_active = [](int32_t check) { return misra_braces && check == misra_brace_check; };
  }
  ~InitializerFixture() override {
    operand_adapter_hooks = {};
    fe_console_hooks.rule_active = nullptr;
    misra_braces = false;
  }

  static inline bool misra_braces = false;
  static constexpr int32_t misra_brace_check = 23;

  static constant_entry* ConstantOf(const char* name) {
    variable_entry* variable = VariableOf(name);
    if (!variable || variable->init_kind != 1) return nullptr;
    return static_cast<constant_entry*>(variable->initializer);
  }

  // The packed bytes in hexadecimal ("01 02 C8"), or the constant's kind when not packed.
  static std::string Packed(const char* name) {
    constant_entry* constant = ConstantOf(name);
    if (!constant) return "no constant";
    if (constant->kind != ck_encoded_aggregate) return "kind " + std::to_string(constant->kind);
    std::string bytes;
    for (uint64_t i = 0; i < constant->encoded.length; ++i) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%02X", constant->encoded.bytes[i]);
      bytes += (i ? " " : "") + std::string(hex);
    }
    return bytes;
  }

  static std::string Elements(constant_entry* constant) { return ConstantElements(constant); }
  static std::string ElementsOf(const char* name) {
    constant_entry* constant = ConstantOf(name);
    return constant ? Elements(constant) : "no constant";
  }
};

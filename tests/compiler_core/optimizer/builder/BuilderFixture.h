// One module with one function being built, over the IR text tool's small compilation (its
// near pointers index with int), and helpers that print what the builder made.
#pragma once

#include "compiler_core/optimizer/builder/GoBuilder.h"
#include "compiler_core/optimizer/builder/GoModuleBuilder.h"
#include "compiler_core/parser/tqf_specific/debug/DiDebugStuff.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tests/compiler_core/optimizer/builder/ListText.h"
#include "tests/compiler_core/optimizer/builder/RecordingInput.h"
#include "tests/compiler_core/parser/tqf_specific/debug/NamedSymbol.h"
#include "tests/support/FrontEndSetup.h"
#include "tools/goir/GoIrText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class BuilderFixture : public testing::Test {
protected:
  BuilderFixture() { PaPointerType::InsertIndexType(near_memory, type("int")); }
  ~BuilderFixture() override { PaPointerType::ClearIndexTypes(); }

  PaType* type(const char* name) const { return universe.TypeNamed(name); }

  // The address of a new variable of the pointed-to type: "(varaddr T* vN)".
  GoBuildValue address(const char* pointerType) {
    PaType* pointer = type(pointerType);
    GoVar* variable = builder.Function().VarTab().NewTemporary(pointer->PointedToType());
    return builder.VariableAddress(variable, pointer);
  }
  GoBuildValue constant(int64_t value, const char* typeName) { return builder.IntConstant(value, type(typeName)); }

  std::string text(const GoBuildValue& value) const { return GoIrPrintExpr(value.node, universe); }
  std::string text(GoBuildList& list) const { return ListText(list, universe); }

  GoIrUniverse universe;
  RecordingInput input;
  DiDebugStuff debug{di_language_c, true};
  GoModuleBuilder module{input, debug, GoModuleInfo{}};
  NamedSymbol function{"f"};
  GoBuilder builder{&function, DiSourceRange(), DiSourceRange(), module};
};

// A compilation's types with target arithmetic for the integers the tests fold in (unsigned
// char 8 bits, int and unsigned int 16 bits, long 32 bits), one routine and its maker.
#pragma once

#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoMaker.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"

#include <initializer_list>
#include <memory>

class IrFixture : public ObjectsFixture {
protected:
  IrFixture() {
    PaTypeToOther& map = PaTypeToOther::Instance();
    map.RegisterInteger(integer(ik_unsigned_char), 2, &u8_);
    map.RegisterInteger(integer(ik_int), 3, &i16_);
    map.RegisterInteger(integer(ik_unsigned_int), 4, &u16_);
    map.RegisterInteger(integer(ik_long), 5, &i32_);
    uchar = integer(ik_unsigned_char);
    sint = integer(ik_int);
    uint = integer(ik_unsigned_int);
    slong = integer(ik_long);
    map.RegisterMemoryAttribute(near_memory, 10, &pointer_, 2, 1, false, true, true);
    intPointer = sint->WithMemoryAttribute(near_memory)->PointerToAsIs();
  }

  GoConstCvm* constant(int64_t value, PaType* type) { return maker.MakeConst(value, type); }
  // The address of an int variable.
  GoVarAddrCvm* address_of(GoVar* variable) { return maker.MakeVarAddr(variable, intPointer); }
  GoVar* temporary() { return function.VarTab().NewTemporary(sint); }
  // Appends the roots to the block, which then holds them.
  static void Fill(GoBasicBlock& block, std::initializer_list<GoRootCvm*> roots) {
    for (GoRootCvm* root : roots) {
      block.Roots().Splice(root);
      root->SetBlock(&block);
    }
  }

  PaType* uchar = nullptr;
  PaType* sint = nullptr;
  PaType* uint = nullptr;
  PaType* slong = nullptr;
  PaType* intPointer = nullptr;
  GoFunctionImpl function{nullptr};
  GoMakerBase maker{&function};

private:
  const SsIntegralType u8_{8, false};
  const SsIntegralType i16_{16, true};
  const SsIntegralType u16_{16, false};
  const SsIntegralType i32_{32, true};
  const SsIntegralType pointer_{16, false};
};

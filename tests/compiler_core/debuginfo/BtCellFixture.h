// A small names table (A, X, SP and one frame on SP) with a cell pool over it, and the
// printed form of what the call-frame analysis prints.
#pragma once

#include "compiler_core/debuginfo/BtCellPool.h"

#include <sstream>
#include <string>

struct BtCellFixture {
  OgCfiNamesRef names = OgCfiNames::CreateRoot();
  OgCfiResourceRef a = names.AddResource("A", 8);
  OgCfiResourceRef x = names.AddResource("X", 8);
  OgCfiResourceRef sp = names.AddResource("SP", 16);
  OgCfiFrameRef cfa = names.AddStackFrame(sp, 3);
  BtCellPool pool;
  const BtCell* A = pool.ResourceCell(a);
  const BtCell* X = pool.ResourceCell(x);
  const BtCell* SP = pool.ResourceCell(sp);

  const BtCell* F(int32_t offset) { return pool.FrameCell(cfa, offset, 8); }
};

template <class T>
std::string Printed(const T& printable) {
  std::ostringstream out;
  printable.Print(out);
  return out.str();
}

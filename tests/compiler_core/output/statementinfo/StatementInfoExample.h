// The statement information the format's worked example describes, for the tests of its
// writer and its reader: a statement at 0 for line 10 columns 1-20 leading to a return at 4
// for line 11, an exit, in a function of 6 bytes.
#pragma once

#include "compiler_core/output/statementinfo/OgStatementInfo.h"

inline DiSourceRange Lines(uint32_t line, uint32_t startColumn, uint32_t endLine, uint32_t endColumn) {
  return DiSourceRange(DiSourcePosition(line, startColumn, nullptr), DiSourcePosition(endLine, endColumn, nullptr));
}

// A stand-in for the function's symbol; only its address is used.
inline PaSymbol* ExampleFunction() {
  alignas(8) static char object[1];
  return reinterpret_cast<PaSymbol*>(object);
}

inline OgStatementInfo Example(std::uint32_t codeFactor = 1) {
  using Step = OgStatementInfo::Step;
  OgStatementInfo info = OgStatementInfo::Create(6, codeFactor, ExampleFunction(), false, false, 0);
  info.AddStep(0, Step(Step::Statement, Lines(10, 1, 10, 20)));
  info.AddStep(4, Step(Step::Return, Lines(11, 1, 11, 2)));
  info.AddSuccessor(0, 1);
  info.AddExit(1);
  return info;
}

// The STM8 registers as call frame information speaks of them: the names table of the CFI
// register table (A, XL, XH, YL, YH, SP, CC, the 24-bit PC of PCE, PCH and PCL, ?b0 to
// ?b15, one stack frame based on SP), and which resources stand for a register.
#pragma once

#include "compiler_core/debuginfo/BtCellPool.h"
#include "compiler_core/output/cfi/names/OgCfiNames.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TaCallFrameNames {
public:
  // Built on first use for the run.
  static const TaCallFrameNames& Instance();
  // The cells over these names, for the run: the names live as long.
  static BtCellPool& Cells();

  const OgCfiNamesRef& Names() const { return names_; }
  OgCfiFrameRef StackFrame() const { return names_.Frame(0); }
  // The resource of the register, empty when it has none.
  OgCfiResourceRef ResourceOf(uint32_t reg) const { return byRegister_.at(reg); }
  // "PC", "PCL", "PCH", "PCE" and the registers by their names.
  OgCfiResourceRef Named(const std::string& name) const;
  // The register's resource, or those of its high part followed by those of its low part:
  // XH, XL for X; ?b0, ?b1 for ?w0.
  std::vector<OgCfiResourceRef> CfiResourcesOfRegister(uint32_t reg) const;

private:
  TaCallFrameNames();

  OgCfiNamesRef names_;
  std::array<OgCfiResourceRef, 48> byRegister_;
};

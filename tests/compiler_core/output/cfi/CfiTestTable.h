// Fixtures of the call frame tests: a names table shaped like the target's (A, X, SP, a
// virtual return address, PC made of two bytes, one stack frame over SP), the DWARF columns
// of its registers, a common block over it, and a builder that records each call it receives
// as text.
#pragma once

#include <string>
#include <vector>

#include "compiler_core/output/cfi/ElfResourceNames.h"
#include "compiler_core/output/cfi/OgCallFrameInfo.h"
#include "compiler_core/output/cfi/OgCallFrameInfoBuilder.h"

struct CfiTestTable {
  OgCfiNamesRef names = OgCfiNames::CreateRoot();
  OgCfiResourceRef a = names.AddResource("A", 8);        // 0
  OgCfiResourceRef x = names.AddResource("X", 16);       // 1
  OgCfiResourceRef sp = names.AddResource("SP", 16);     // 2
  OgCfiResourceRef ret = names.AddVirtualResource("?RET", 16);  // 3
  OgCfiResourceRef pc = names.AddResource("PC", 16);     // 4
  OgCfiResourceRef pch = names.AddResource("PCH", 8);    // 5
  OgCfiResourceRef pcl = names.AddResource("PCL", 8);    // 6
  OgCfiFrameRef cfa = names.AddStackFrame(sp, 3);
  CfiTestTable() {
    names.AddPart(pc, pch);
    names.AddPart(pc, pcl);
  }
};

// Column numbers of the table's registers; the return address goes to column 4 (PC).
inline ElfResourceNames CfiTestColumns() {
  ElfResourceNames names(4);
  names.AddResource(0, "A", 8);
  names.AddResource(1, "X", 16);
  names.AddResource(2, "SP", 16);
  names.AddResource(4, "PC", 16);
  names.SetStackFrame(2, 3);
  return names;
}

// A common block over the table: the CFA at SP + 3, the return address saved at CFA - 3,
// A and X unchanged, PC undefined.
inline OgCallFrameInfo::CommonRef CfiTestCommon(const CfiTestTable& t, const ElfResourceNames& columns,
                                                 bool noAbi = false) {
  OgCallFrameInfoData initial(t.names);
  initial.CfaOffset(t.cfa, t.sp, 3);
  initial.SavedInFrame(t.ret, t.cfa, -3);
  initial.SameValue(t.a);
  initial.SameValue(t.x);
  for (OgCfiResourceRef pc : {t.pc, t.pch, t.pcl}) initial.Undefined(pc);
  return OgCallFrameInfo::Common::CreateBase(t.names, &columns, 1, 1, t.ret, 1, initial, noAbi);
}

class CfiRecorder : public OgCallFrameInfoBuilder {
 public:
  std::vector<std::string> calls;

  void Valid() override { calls.push_back("Valid"); }
  void Invalid() override { calls.push_back("Invalid"); }
  void CfaOffset(OgCfiFrameRef f, OgCfiResourceRef r, std::int32_t o) override {
    calls.push_back("CfaOffset " + f.Name() + " " + r.Name() + " " + std::to_string(o));
  }
  void Used(OgCfiFrameRef f) override { calls.push_back("Used " + f.Name()); }
  void CfaExpression(OgCfiFrameRef f, const OgLocationExprRef& e) override {
    calls.push_back("CfaExpression " + f.Name() + (e ? " expr" : " none"));
  }
  void Notused(OgCfiFrameRef f) override { calls.push_back("Notused " + f.Name()); }
  void Undefined(OgCfiResourceRef r) override { calls.push_back("Undefined " + r.Name()); }
  void SameValue(OgCfiResourceRef r) override { calls.push_back("SameValue " + r.Name()); }
  void SavedInFrame(OgCfiResourceRef r, OgCfiFrameRef f, std::int32_t o) override {
    calls.push_back("SavedInFrame " + r.Name() + " " + f.Name() + " " + std::to_string(o));
  }
  void CopyOf(OgCfiResourceRef r, OgCfiResourceRef o) override { calls.push_back("CopyOf " + r.Name() + " " + o.Name()); }
  void Concat(OgCfiResourceRef r) override { calls.push_back("Concat " + r.Name()); }
  void Assign(OgCfiResourceRef r, const OgLocationExprRef& e) override {
    calls.push_back("Assign " + r.Name() + (e ? " expr" : " none"));
  }
  void RememberState() override { calls.push_back("RememberState"); }
  void RestoreState() override { calls.push_back("RestoreState"); }
  void Advance(std::uint32_t offset) override { calls.push_back("Advance " + std::to_string(offset)); }
};

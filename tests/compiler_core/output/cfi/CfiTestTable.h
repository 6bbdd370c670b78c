// Fixtures of the call frame tests: a names table shaped like the target's (A, X, SP, a
// virtual return address, PC made of two bytes, one stack frame over SP) and a builder that
// records each call it receives as text.
#pragma once

#include <string>
#include <vector>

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

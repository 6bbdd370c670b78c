// Builders for the row tests that keep what they are told as text, expressions printed: one
// at the analysis's side (rows and convention declarations), one at the call-frame output's.
#pragma once

#include "compiler_core/debuginfo/BtRowBuilder.h"
#include "compiler_core/output/cfi/OgCallFrameInfoBuilder.h"

#include <sstream>
#include <string>
#include <vector>

// The expression must be set, as it is used without a check.
inline std::string ExpressionText(const OgLocationExprRef& expression) {
  std::ostringstream out;
  expression->Print(out);
  return out.str();
}

// Keeps rules, validity and frame declarations in one list, so a test that compares the list also
// checks their order. Nothing empties it between calls; a test that reuses a recorder clears told
// itself.
class BtToldRules : public BtCallingConventionBuilder {
public:
  std::vector<std::string> told;

  void SetValid(bool valid) override { told.push_back(valid ? "valid" : "invalid"); }
  // The offset follows the register after a blank with its sign kept, so -2 reads "SP -2".
  void CfaOffset(OgCfiFrameRef f, OgCfiResourceRef r, int32_t o) override {
    told.push_back("cfa " + f.Name() + " = " + r.Name() + " " + std::to_string(o));
  }
  // No offset follows the expression, so one that is just a register still reads differently from
  // an offset rule with 0.
  void CfaExpression(OgCfiFrameRef f, const OgLocationExprRef& e) override {
    told.push_back("cfa " + f.Name() + " = " + ExpressionText(e));
  }
  void Undefined(OgCfiResourceRef r) override { told.push_back(r.Name() + " undefined"); }
  // The cell must not be null. Its text depends on the names table: the width shows up when the
  // resources differ in size, so the same cell can read differently under another fixture.
  void Value(OgCfiResourceRef r, const BtCell* cell) override {
    std::ostringstream out;
    cell->Print(out);
    told.push_back(r.Name() + " in " + out.str());
  }
  void Concat(OgCfiResourceRef r) override { told.push_back(r.Name() + " concat"); }
  void FrameUsed(OgCfiFrameRef f) override { told.push_back("used " + f.Name()); }
  void FrameNotUsed(OgCfiFrameRef f) override { told.push_back("not used " + f.Name()); }
  void FrameSize(OgCfiFrameRef f, int32_t size) override { told.push_back("size " + f.Name() + " " + std::to_string(size)); }
  void FrameBase(OgCfiFrameRef f, OgCfiResourceRef r) override { told.push_back("base " + f.Name() + " " + r.Name()); }
};

// The output-side counterpart of BtToldRules. Frames are left out of the text, so with several
// frames in play a list does not tell which one an instruction was for.
class BtWrittenCfi : public OgCallFrameInfoBuilder {
public:
  std::vector<std::string> written;

  void Valid() override { written.push_back("Valid"); }
  void Invalid() override { written.push_back("Invalid"); }
  void CfaOffset(OgCfiFrameRef, OgCfiResourceRef r, int32_t o) override {
    written.push_back("CfaOffset " + r.Name() + " " + std::to_string(o));
  }
  void Used(OgCfiFrameRef) override { written.push_back("Used"); }
  void CfaExpression(OgCfiFrameRef, const OgLocationExprRef& e) override {
    written.push_back("CfaExpression " + ExpressionText(e));
  }
  void Notused(OgCfiFrameRef) override { written.push_back("Notused"); }
  void Undefined(OgCfiResourceRef r) override { written.push_back("Undefined " + r.Name()); }
  void SameValue(OgCfiResourceRef r) override { written.push_back("SameValue " + r.Name()); }
  // The offset is the one within the frame, negative for cells below the frame address.
  void SavedInFrame(OgCfiResourceRef r, OgCfiFrameRef, int32_t o) override {
    written.push_back("SavedInFrame " + r.Name() + " " + std::to_string(o));
  }
  // The resource being described comes first, the one that holds its value second.
  void CopyOf(OgCfiResourceRef r, OgCfiResourceRef o) override { written.push_back("CopyOf " + r.Name() + " " + o.Name()); }
  void Concat(OgCfiResourceRef r) override { written.push_back("Concat " + r.Name()); }
  void Assign(OgCfiResourceRef r, const OgLocationExprRef& e) override {
    written.push_back("Assign " + r.Name() + " " + ExpressionText(e));
  }
  void RememberState() override { written.push_back("RememberState"); }
  void RestoreState() override { written.push_back("RestoreState"); }
  // The number is recorded as it was passed. BtTableExporter passes a running total, so this is
  // not the distance from the advance before.
  void Advance(uint32_t offset) override { written.push_back("Advance " + std::to_string(offset)); }
};

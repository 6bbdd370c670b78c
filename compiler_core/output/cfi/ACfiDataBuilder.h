// The data builder of the call-frame directives: it opens data blocks over common blocks,
// several at once when their directives name them, applies the rule and data directives to
// the selected one, and ties each row to the statement that carried it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compiler_core/output/cfi/ACfiBlockBuilder.h"
#include "compiler_core/output/cfi/ACfiDataBlock.h"
#include "compiler_core/output/cfi/ACfiDataBlockTable.h"

class ACfiCommonBuilder;

class ACfiDataBuilder : public ACfiBlockBuilder {
 public:
  explicit ACfiDataBuilder(ACfiCommonBuilder& common);
  ~ACfiDataBuilder() override;

  bool BeginData(ACfiOutput& out, const std::string& name, const std::string& commonName, std::int32_t segmentPart);
  bool EndData(ACfiOutput& out, const std::string& name);

  ACfiNamesBlock* CurrentNamesBlock() const override;
  ACfiBlock* SelectBlock(ACfiOutput& out, const std::optional<std::string>& thread) override;
  void DeselectBlock() override { table_.selected = nullptr; }
  ACfiBlock* SelectedBlock() const override { return table_.selected; }
  bool ApplyDirective(ACfiOutput& out, const Directive& directive) override;

  // The data directives.
  bool Function(ACfiOutput& out, const std::string& name, bool none);
  bool NoCalls(ACfiOutput& out);
  bool FunCall(ACfiOutput& out, const std::string& callee);
  bool Valid(ACfiOutput& out, bool valid);
  bool State(ACfiOutput& out, std::int64_t action);
  bool Picker(ACfiOutput& out);
  bool Conditional(ACfiOutput& out, const std::vector<std::string>& labels);

 private:
  bool Data(ACfiOutput& out, const std::function<bool(ACfiDataBlock&)>& apply);

  ACfiCommonBuilder& common_;
  ACfiDataBlockTable table_;
};

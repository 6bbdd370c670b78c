// The common builder of the call-frame directives: it opens common blocks over names blocks,
// applies the common and rule directives to the open one, traces which columns got their
// initial rule, and closes the block once every column has one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "compiler_core/output/cfi/ACfiBlockBuilder.h"
#include "compiler_core/output/cfi/ACfiCommonBlock.h"
#include "compiler_core/output/cfi/ACfiLineTracer.h"

class ACfiCommonBuilder : public ACfiBlockBuilder {
 public:
  class Impl;

  explicit ACfiCommonBuilder(ACfiNamesBuilder& names);
  ~ACfiCommonBuilder() override;

  bool BeginCommon(ACfiOutput& out, const std::string& name, const std::string& namesName);
  bool ExtendCommon(ACfiOutput& out, const std::string& name, const std::string& namesName,
                    const std::string& baseName);
  bool EndCommon(ACfiOutput& out, const std::string& name);
  ACfiCommonBlock* FindCommon(const std::string& name) const;

  ACfiNamesBlock* CurrentNamesBlock() const override;
  ACfiBlock* SelectBlock(ACfiOutput& out, const std::optional<std::string>& thread) override;
  void DeselectBlock() override;
  ACfiBlock* SelectedBlock() const override;
  bool ApplyDirective(ACfiOutput& out, const Directive& directive) override;

  // The common directives.
  bool CodeAlign(ACfiOutput& out, std::int64_t value);
  bool DataAlign(ACfiOutput& out, std::int64_t value);
  bool ReturnAddress(ACfiOutput& out, const std::string& name, std::int32_t segment);
  bool NoAbi(ACfiOutput& out);
  bool InitialRow(ACfiOutput& out);
  bool Usage(ACfiOutput& out, const std::string& cfa, bool used);

 protected:
  void ApplyConcat(ACfiBlock& block, const ACfiResourceRecord& resource) override;
  void ApplyUndefined(ACfiBlock& block, const ACfiResourceRecord& resource) override;
  void ApplyCfaExpression(ACfiBlock& block, const ACfiCfaRecord& cfa, const OgLocationExprRef& expression) override;
  void ApplyAssign(ACfiBlock& block, const ACfiResourceRecord& resource, const OgLocationExprRef& expression) override;
  void ApplyCfaOffset(ACfiBlock& block, const ACfiCfaRecord& cfa, const ACfiResourceRecord& resource,
                      std::int32_t offset) override;
  void ApplySavedInFrame(ACfiBlock& block, const ACfiResourceRecord& resource, const ACfiCfaRecord& cfa,
                         std::int32_t offset) override;
  void ApplyCopyOf(ACfiBlock& block, const ACfiResourceRecord& resource, const ACfiResourceRecord& source) override;
  void ApplySameValue(ACfiBlock& block, const ACfiResourceRecord& resource) override;
  void ApplyUsage(ACfiBlock& block, const ACfiCfaRecord& cfa, bool used) override;

 private:
  // A common directive on the selected block; a directive an extension cannot take is refused.
  bool Common(ACfiOutput& out, const char* directive, bool inExtension,
              const std::function<bool(ACfiCommonBlock&)>& apply);
  // Before a CFA's initial rule: its stack frame's base must still be untouched.
  void CheckInitialSetup(ACfiBlock& block, const ACfiCfaRecord& cfa);
  // After it: the CFA is defined and the parts of its base are undefined.
  void AfterCfaRule(ACfiBlock& block, const ACfiCfaRecord& cfa);
  void Open(std::unique_ptr<ACfiCommonBlock> block, std::unique_ptr<ACfiLineTracer> tracer);

  std::unique_ptr<Impl> impl_;
};

class ACfiCommonBuilder::Impl {
 public:
  ACfiCommonBlock* open = nullptr;
  ACfiCommonBlock* selected = nullptr;
  std::unique_ptr<ACfiLineTracer> tracer;
  // Every block made, for lookups by name; the base class owns them.
  std::vector<ACfiCommonBlock*> made;
};

// The base of the common and data builders of the call-frame directives: the blocks a
// builder made, the rule operations that emit into a block's rows and mark the block, and
// the rule directives, checked against the block's names.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "compiler_core/output/cfi/ACfiBlock.h"
#include "compiler_core/output/cfi/ACfiOutput.h"

class ACfiNamesBuilder;

class ACfiBlockBuilder {
 public:
  // A rule that may not be given; its text is reported where the directive stands.
  class CfiError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };
  // A directive applied to the block it goes to; true when it was accepted.
  using Directive = std::function<bool(ACfiBlock& block)>;

  explicit ACfiBlockBuilder(ACfiNamesBuilder& names) : names_(names) {}
  virtual ~ACfiBlockBuilder();

  // Null while no block is being built.
  virtual ACfiNamesBlock* CurrentNamesBlock() const = 0;
  ACfiNamesBuilder& NamesBuilder() const { return names_; }
  ACfiBlock* FindBlock(const std::string& name) const;
  virtual ACfiBlock* SelectBlock(ACfiOutput& out, const std::optional<std::string>& thread) = 0;
  virtual void DeselectBlock() = 0;
  virtual ACfiBlock* SelectedBlock() const = 0;
  virtual bool ApplyDirective(ACfiOutput& out, const Directive& directive) = 0;
  std::int32_t RuleCount() const { return rules_; }

  // The rule directives.
  bool Undefined(ACfiOutput& out, const std::string& target);
  bool Samevalue(ACfiOutput& out, const std::string& target);
  bool Concat(ACfiOutput& out, const std::string& target);
  bool Assign(ACfiOutput& out, const std::string& target, const OgLocationExprRef& expression);
  bool Copy(ACfiOutput& out, const std::string& target, const std::string& source);
  bool Offset(ACfiOutput& out, const std::string& target, const std::string& base, std::int32_t offset);

 protected:
  void AddBlock(std::unique_ptr<ACfiBlock> block) { blocks_.push_back(std::move(block)); }

  virtual void ApplyConcat(ACfiBlock& block, const ACfiResourceRecord& resource);
  virtual void ApplyUndefined(ACfiBlock& block, const ACfiResourceRecord& resource);
  virtual void ApplyCfaExpression(ACfiBlock& block, const ACfiCfaRecord& cfa, const OgLocationExprRef& expression);
  virtual void ApplyAssign(ACfiBlock& block, const ACfiResourceRecord& resource, const OgLocationExprRef& expression);
  virtual void ApplyCfaOffset(ACfiBlock& block, const ACfiCfaRecord& cfa, const ACfiResourceRecord& resource,
                              std::int32_t offset);
  virtual void ApplySavedInFrame(ACfiBlock& block, const ACfiResourceRecord& resource, const ACfiCfaRecord& cfa,
                                 std::int32_t offset);
  virtual void ApplyCopyOf(ACfiBlock& block, const ACfiResourceRecord& resource, const ACfiResourceRecord& source);
  virtual void ApplySameValue(ACfiBlock& block, const ACfiResourceRecord& resource);
  virtual void ApplyUsage(ACfiBlock& block, const ACfiCfaRecord& cfa, bool used);

  // Emits Undefined for every part of the resource, depth first; answers how many.
  static std::int32_t UndefineParts(OgCallFrameInfoBuilder& rows, const ACfiResourceRecord& resource);
  void CountRules(std::int32_t n) { rules_ += n; }

 private:
  // Applies a rule through the operation, reporting a refused rule; false when refused.
  bool Rule(ACfiOutput& out, const Directive& directive);

  ACfiNamesBuilder& names_;
  std::vector<std::unique_ptr<ACfiBlock>> blocks_;
  std::int32_t rules_ = 0;
};

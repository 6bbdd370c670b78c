// The row builder of the call-frame directives: every rule directive is read inside a row,
// which knows the block builder and the block the rule goes to and whether it defines a
// CFA; the names and frame references of the rule's expression are resolved through it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "compiler_core/output/cfi/ACfiBlockBuilder.h"

class ACfiRowBuilder {
 public:
  bool StartRow(ACfiOutput& out, const std::optional<std::string>& thread, ACfiBlockBuilder* builder,
                const std::string& target);
  bool EndRow();
  // Load(size, FrameAddress(cfa) + offset) in the CFA's segment.
  bool FrameReference(const std::string& cfaName, std::int64_t size, std::int64_t offset, OgLocationExprRef& out);
  // A resource's value, or a CFA's address in a rule for a resource.
  bool IdentifierReference(const std::string& name, OgLocationExprRef& out);
  bool Active() const { return row_ && row_->builder; }

 private:
  struct Row {
    ACfiBlockBuilder* builder = nullptr;
    ACfiBlock* block = nullptr;
    ACfiOutput* out = nullptr;
    const ACfiCfaRecord* cfa = nullptr;
  };
  std::unique_ptr<Row> row_;
};

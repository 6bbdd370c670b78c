// Rows and the names of rule expressions.
#include "compiler_core/output/cfi/ACfiRowBuilder.h"

#include "compiler_core/output/locexpr/OgLocationNodes.h"
#include "compiler_core/util/FatalGeneralError.h"

// Keeps the context in which one rule is read and resolves the names in its expression. StartRow
// selects the target block and notes whether the rule's target is a CFA, FrameReference and
// IdentifierReference build expression nodes from that context, and EndRow deselects the block and
// drops the context. The output passed to StartRow is kept by address, so it must outlive the row.
bool ACfiRowBuilder::StartRow(ACfiOutput& out, const std::optional<std::string>& thread, ACfiBlockBuilder* builder,
                              const std::string& target) {
  if (!builder) {
    out.Error("No block currently open");
    return false;
  }
  // The context of the row before is replaced, never kept.
  auto row = std::make_unique<Row>();
  row->builder = builder;
  row->out = &out;
  row->block = builder->SelectBlock(out, thread);
  // With no block selected, names still resolve through the builder's current names block.
  // row->cfa stays null when the target is not a CFA, which IdentifierReference takes as a rule
  // for a resource.
  const ACfiNamesBlock* names = row->block ? &row->block->NamesBlock() : builder->CurrentNamesBlock();
  row->cfa = names ? names->TableCFA(target) : nullptr;
  row_ = std::move(row);
  return true;
}

bool ACfiRowBuilder::EndRow() {
  if (row_ && row_->builder) row_->builder->DeselectBlock();
  row_.reset();
  return true;
}

bool ACfiRowBuilder::FrameReference(const std::string& cfaName, std::int64_t size, std::int64_t offset,
                                    OgLocationExprRef& out) {
  // Calling this outside a row is fatal, whereas IdentifierReference just returns false.
  if (!Active()) FatalGeneralError("Inactive Row Builder. Please call StartRow before building frame expression.");
  ACfiOutput& report = *row_->out;
  // Without a block there is no alignment to check the offset against.
  if (!row_->block) {
    report.Error("No block currently open");
    return false;
  }
  const ACfiCfaRecord* cfa = row_->block->NamesBlock().TableCFA(cfaName);
  if (!cfa) {
    report.ErrorString(cfaName + " is not a CFA identifier!");
    return false;
  }
  // The remainder is taken on signed values, so negative offsets work: with an alignment of 8, -16
  // passes and -12 leaves -4 and is refused.
  if (offset % std::int64_t(row_->block->DataAlignment()) != 0) {
    report.Error("Offset not correctly data-aligned");
    return false;
  }
  OgLocationExprRef address(new OgLocationBinaryOp(1, OgLocationExprRef(new OgLocationFrameAddress(cfa->handle)),
                                                   OgLocationExprRef(new OgLocationLiteral(std::uint64_t(offset), true))));
  out = OgLocationExprRef(new OgLocationLoad(address, std::uint8_t(size), cfa->segment));
  return true;
}

bool ACfiRowBuilder::IdentifierReference(const std::string& name, OgLocationExprRef& out) {
  if (!Active()) return false;
  ACfiOutput& report = *row_->out;
  const ACfiNamesBlock* names = row_->block ? &row_->block->NamesBlock() : row_->builder->CurrentNamesBlock();
  if (!names) {
    report.Error("No block currently open");
    return false;
  }
  // Resources are tried before CFAs, so a resource wins if both lookups would succeed.
  if (const ACfiResourceRecord* resource = names->TableResource(name)) {
    out = OgLocationExprRef(new OgLocationRegister(resource->handle));
    return true;
  }
  if (const ACfiCfaRecord* cfa = names->TableCFA(name)) {
    // A rule that defines a CFA may not refer to a CFA, itself included; resources remain usable
    // there.
    if (row_->cfa) {
      report.Error("Refering to CFA " + name + " in an expression for CFA " + row_->cfa->name);
      return false;
    }
    out = OgLocationExprRef(new OgLocationFrameAddress(cfa->handle));
    return true;
  }
  report.Error("Unknown operator " + name);
  return false;
}

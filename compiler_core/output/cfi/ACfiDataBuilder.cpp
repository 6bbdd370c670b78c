// Opening and closing data blocks, choosing the block a directive goes to, and the data
// directives.
#include "compiler_core/output/cfi/ACfiDataBuilder.h"

#include "compiler_core/output/cfi/ACfiCommonBuilder.h"

// Opens data blocks over finished common blocks and routes each directive to one of them.
// BeginData stores the new block and lists it in the table of open ones, SelectBlock then picks
// the target, and the data directives all run through Data and ApplyDirective on that selection. A
// directive that makes a row counts it with CountRules, which is how ApplyDirective knows to ask
// the output for the statement's code offset. EndData adds a last row and takes the block out of
// the table. Refusals go to the output as errors and come back as false or null.
ACfiDataBuilder::ACfiDataBuilder(ACfiCommonBuilder& common) : ACfiBlockBuilder(common.NamesBuilder()), common_(common) {}

ACfiDataBuilder::~ACfiDataBuilder() = default;

bool ACfiDataBuilder::BeginData(ACfiOutput& out, const std::string& name, const std::string& commonName,
                                std::int32_t segmentPart) {
  if (FindBlock(name)) {
    out.Error("The data block " + name + " has already been defined");
    return false;
  }
  ACfiCommonBlock* common = common_.FindCommon(commonName);
  if (!common) {
    out.Error("The common block " + commonName + " hasn't been defined");
    return false;
  }
  // A block that never closed may lack its return address or columns' initial rules, which
  // its common part needs.
  if (!common->ReturnAddressResource()) {
    out.Error("The common block " + commonName + " can't be used: Return address resource not set");
    return false;
  }
  if (!common->Closed()) {
    out.Error("The common block " + commonName + " hasn't been closed");
    return false;
  }
  auto made = std::make_unique<ACfiDataBlock>(name, *common, segmentPart, out);
  // The pointer is taken before the move, since made is empty once AddBlock has the block.
  ACfiDataBlock* block = made.get();
  AddBlock(std::move(made));
  table_.Open(name, block);
  // The opening statement reports its offset too, although no row has been made yet.
  out.SetStatementAction(&ACfiDataBlock::CodeOffsetReached, block);
  table_.current = block;
  return true;
}

bool ACfiDataBuilder::EndData(ACfiOutput& out, const std::string& name) {
  ACfiDataBlock* block = table_.Find(name);
  if (!block) {
    out.Error("Data block '" + name + "' is not open");
    return false;
  }
  // Both refusals below leave the block open in the table and current, so directives can still
  // reach it.
  if (!block->HasFunction()) {
    out.Error("Function must be set prior to any data directives");
    block->SetFunction("");
    return false;
  }
  if (block->HasRememberedState()) {
    out.Error("Unmatched RememberState encountered");
    return false;
  }
  // The end gets a row of its own, opened before Close marks the block, and the action set below
  // gives that row the end statement's offset.
  block->Rows();
  block->Close();
  out.SetStatementAction(&ACfiDataBlock::CodeOffsetReached, block);
  table_.current = nullptr;
  return table_.Close(out, name);
}

ACfiNamesBlock* ACfiDataBuilder::CurrentNamesBlock() const {
  return table_.current ? &table_.current->NamesBlock() : nullptr;
}

// An empty thread name counts as none. With one block open, even its own name is refused; with two
// open, a name is required. For example, with f and g open, "g" selects g, while "h" reports an
// error and leaves nothing selected, so ApplyDirective then answers false.
ACfiBlock* ACfiDataBuilder::SelectBlock(ACfiOutput& out, const std::optional<std::string>& thread) {
  const bool named = thread && !thread->empty();
  if (table_.OpenCount() < 2) {
    if (named) {
      out.Error("You may NOT use a thread id when there is only one open data block.");
      return nullptr;
    }
    if (!table_.current) {
      out.Error("No current data block open.");
      return nullptr;
    }
    table_.selected = table_.current;
    return table_.selected;
  }
  if (!named) {
    out.Error("You HAVE to use a thread id when there is more than one open data block.");
    return nullptr;
  }
  table_.selected = table_.Find(*thread);
  if (!table_.selected) out.Error("No data block with the name '" + *thread + "' open.");
  return table_.selected;
}

bool ACfiDataBuilder::ApplyDirective(ACfiOutput& out, const Directive& directive) {
  ACfiDataBlock* block = table_.selected;
  if (!block) return false;
  // The count is compared around the call because a directive's result says only whether it was
  // accepted, not whether it made a row. Valid and State raise it by one; Function, NoCalls,
  // FunCall, Picker and Conditional leave it alone and so set no statement action.
  const std::int32_t rules = RuleCount();
  const bool applied = directive(*block);
  // The statement carrying the directive gives the row it made its code offset.
  if (applied && RuleCount() > rules) out.SetStatementAction(&ACfiDataBlock::CodeOffsetReached, block);
  return applied;
}

// The lambda ignores its ACfiBlock argument and uses the selected pointer, which has the data
// block type that apply needs. ApplyDirective has already turned away a null selection.
bool ACfiDataBuilder::Data(ACfiOutput& out, const std::function<bool(ACfiDataBlock&)>& apply) {
  return ApplyDirective(out, [&](ACfiBlock&) { return apply(*table_.selected); });
}

// Accepted once per block, and EndData insists on it. With none set, the name given is dropped and
// an empty one stored, which still counts as having a function.
bool ACfiDataBuilder::Function(ACfiOutput& out, const std::string& name, bool none) {
  return Data(out, [&](ACfiDataBlock& block) {
    if (block.HasFunction()) {
      out.Error("Function already set for this data-block");
      return false;
    }
    block.SetFunction(none ? std::string() : name);
    return true;
  });
}

bool ACfiDataBuilder::NoCalls(ACfiOutput& out) {
  return Data(out, [](ACfiDataBlock& block) {
    block.AddNoCall("");
    return true;
  });
}

bool ACfiDataBuilder::FunCall(ACfiOutput& out, const std::string& callee) {
  return Data(out, [&](ACfiDataBlock& block) {
    // The caller is left empty here; a refusal means the rules at this point give no usable frame
    // size.
    if (block.AddCall("", callee)) return true;
    out.Error("Cannot get frame size here");
    return false;
  });
}

bool ACfiDataBuilder::Valid(ACfiOutput& out, bool valid) {
  return Data(out, [&](ACfiDataBlock& block) {
    // The row must be opened first, because the instruction is written into it.
    OgCallFrameInfoData& rows = block.Rows();
    CountRules(1);
    if (valid)
      rows.Valid();
    else
      rows.Invalid();
    return true;
  });
}

// Action 0 remembers and 1 restores. Both checks come before any change, so a refused action
// neither touches the block nor counts a row. A state still remembered at the end makes EndData
// refuse the block.
bool ACfiDataBuilder::State(ACfiOutput& out, std::int64_t action) {
  return Data(out, [&](ACfiDataBlock& block) {
    if (action != 0 && action != 1) {
      out.Error("Neither REMEMBERSTATE nor RESTORESTATE as action.");
      return false;
    }
    if (action == 1 && !block.HasRememberedState()) {
      out.Error("Restoring state when there is no remembered state");
      return false;
    }
    if (action == 0)
      block.RememberRuleState();
    else
      block.RestoreRuleState();
    CountRules(1);
    return true;
  });
}

// Picker and Conditional exclude each other in either order: each tests the other's flag, so
// whichever comes second is refused.
bool ACfiDataBuilder::Picker(ACfiOutput& out) {
  return Data(out, [&](ACfiDataBlock& block) {
    if (block.IsConditional()) {
      out.Error("Can't both be a picker and a conditional data block");
      return false;
    }
    block.SetPicker();
    return true;
  });
}

bool ACfiDataBuilder::Conditional(ACfiOutput& out, const std::vector<std::string>& labels) {
  return Data(out, [&](ACfiDataBlock& block) {
    if (block.IsPicker()) {
      out.Error("Can't both be a picker and a conditional data block");
      return false;
    }
    block.SetConditional(labels);
    return true;
  });
}

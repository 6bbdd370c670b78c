// Opening, filling and closing common blocks, and tracing their initial rules.
#include "compiler_core/output/cfi/ACfiCommonBuilder.h"

#include <algorithm>

#include "compiler_core/output/cfi/ACfiNamesBuilder.h"

// Keeps at most one common block open at a time and feeds it the directives that give its columns
// their initial rules. Beginning or extending a block checks the names, then opens the block
// together with a fresh tracer. A directive needs SelectBlock first, since it goes to the selected
// block. Each rule operation emits through the base class and then tells the tracer, and EndCommon
// closes the block only when the tracer finds it complete and the block itself validates.
ACfiCommonBuilder::ACfiCommonBuilder(ACfiNamesBuilder& names)
    : ACfiBlockBuilder(names), impl_(std::make_unique<Impl>()) {}

// Defined here because the unique_ptr needs the complete Impl to delete it, and the header defines
// Impl only after this class.
ACfiCommonBuilder::~ACfiCommonBuilder() = default;

namespace {

// A names table cannot be built over a stack frame whose base resource was never declared.
bool Usable(ACfiOutput& out, const ACfiNamesBlock* names) {
  // Walks from an extension down through its bases, so a base that can't be closed is reported
  // under its own name. The cast is good only because IsExtension is asked first.
  for (; names; names = names->IsExtension() ? &static_cast<const ACfiNamesExtensionBlock*>(names)->Base() : nullptr) {
    std::string message;
    if (names->Close(message)) continue;
    out.Error("The names block " + names->Name() + " can't be used: " + message);
    return false;
  }
  return true;
}

}  // namespace

// Finds open blocks as well as closed ones, so callers that need a finished block must ask
// Closed() themselves.
ACfiCommonBlock* ACfiCommonBuilder::FindCommon(const std::string& name) const {
  for (ACfiCommonBlock* block : impl_->made)
    if (block->Name() == name) return block;
  return nullptr;
}

// The raw pointers are taken before the block is moved into AddBlock, as block is null afterwards.
// The object itself stays where it is, so open and made remain valid while the base class owns it.
void ACfiCommonBuilder::Open(std::unique_ptr<ACfiCommonBlock> block, std::unique_ptr<ACfiLineTracer> tracer) {
  impl_->open = block.get();
  impl_->made.push_back(block.get());
  impl_->tracer = std::move(tracer);
  AddBlock(std::move(block));
}

// All checks come before the block is made, so a refused directive leaves no block behind and its
// name stays free.
bool ACfiCommonBuilder::BeginCommon(ACfiOutput& out, const std::string& name, const std::string& namesName) {
  if (FindCommon(name)) {
    out.Error("The common block " + name + " has already been defined");
    return false;
  }
  ACfiNamesBlock* names = NamesBuilder().Find(namesName);
  if (!names) {
    out.Error("The names block " + namesName + " hasn't been defined");
    return false;
  }
  if (!Usable(out, names)) return false;
  auto block = std::make_unique<ACfiCommonBlock>(name, *names, ACfiNamesBuilder::Predefined());
  // A plain common block must account for every CFA and resource of its names table, so the tracer
  // gets both lists whole.
  Open(std::move(block), std::make_unique<ACfiLineTracer>(names->TableCfas(), names->TableResources()));
  return true;
}

bool ACfiCommonBuilder::ExtendCommon(ACfiOutput& out, const std::string& name, const std::string& namesName,
                                     const std::string& baseName) {
  if (FindCommon(name)) {
    out.Error("The common block " + name + " has already been defined");
    return false;
  }
  ACfiCommonBlock* base = FindCommon(baseName);
  if (!base) {
    out.Error("The common block that is to be extended " + baseName + " hasn't been defined");
    return false;
  }
  // Columns without an initial rule would have none in the object.
  if (!base->Closed()) {
    out.Error("The common block that is to be extended " + baseName + " hasn't been closed");
    return false;
  }
  ACfiNamesBlock* names = NamesBuilder().Find(namesName);
  if (!names) {
    out.Error("The extended names block " + namesName + " hasn't been defined");
    return false;
  }
  // This check must stand before the cast to ACfiNamesExtensionBlock below, which is not checked
  // at run time.
  if (!names->IsExtension()) {
    out.Error("The extended names block " + namesName + " isn't extended");
    return false;
  }
  if (!Usable(out, names)) return false;
  auto block =
      std::make_unique<ACfiCommonExtensionBlock>(name, static_cast<ACfiNamesExtensionBlock&>(*names), *base);
  // The tracer covers only what the base block's names do not have.
  const ACfiNamesBlock& baseNames = base->NamesBlock();
  // Records are compared by address, not by name. If the base table holds records A and B and the
  // extended table holds A, B and C, only C is traced and needs an initial rule here.
  std::vector<ACfiCfaRecord*> cfas;
  const auto knownCfas = baseNames.TableCfas();
  for (ACfiCfaRecord* cfa : names->TableCfas())
    if (std::find(knownCfas.begin(), knownCfas.end(), cfa) == knownCfas.end()) cfas.push_back(cfa);
  std::vector<ACfiResourceRecord*> resources;
  const auto knownResources = baseNames.TableResources();
  for (ACfiResourceRecord* resource : names->TableResources())
    if (std::find(knownResources.begin(), knownResources.end(), resource) == knownResources.end())
      resources.push_back(resource);
  Open(std::move(block), std::make_unique<ACfiLineTracer>(cfas, resources));
  return true;
}

// A failed check returns before anything changes, so the block stays open with its tracer. The
// missing rule or return address can still be given and the block closed again.
bool ACfiCommonBuilder::EndCommon(ACfiOutput& out, const std::string& name) {
  if (!impl_->open) {
    out.Error("No open common block");
    return false;
  }
  if (name != impl_->open->Name()) {
    out.Error("Wrong name used to close this common block");
    return false;
  }
  if (!impl_->tracer->CheckComplete(out, true)) return false;
  if (std::optional<std::string> why = impl_->open->Validate()) {
    out.Error(*why);
    return false;
  }
  impl_->open->MarkClosed();
  impl_->open = nullptr;
  impl_->tracer.reset();
  return true;
}

ACfiNamesBlock* ACfiCommonBuilder::CurrentNamesBlock() const {
  return impl_->open ? &impl_->open->NamesBlock() : nullptr;
}

// An empty thread name counts as none. A refusal leaves the earlier selection as it was.
ACfiBlock* ACfiCommonBuilder::SelectBlock(ACfiOutput& out, const std::optional<std::string>& thread) {
  if (thread && !thread->empty()) {
    out.Error("Thread name '" + *thread + "' illegal for common blocks.");
    return nullptr;
  }
  if (!impl_->open) {
    out.Error("Common block directive outside common block.");
    return nullptr;
  }
  impl_->selected = impl_->open;
  return impl_->selected;
}

void ACfiCommonBuilder::DeselectBlock() { impl_->selected = nullptr; }

ACfiBlock* ACfiCommonBuilder::SelectedBlock() const { return impl_->selected; }

// Answers false without a message when nothing is selected, because SelectBlock has already
// reported the reason.
bool ACfiCommonBuilder::ApplyDirective(ACfiOutput&, const Directive& directive) {
  return impl_->selected && directive(*impl_->selected);
}

bool ACfiCommonBuilder::Common(ACfiOutput& out, const char* directive, bool inExtension,
                               const std::function<bool(ACfiCommonBlock&)>& apply) {
  return ApplyDirective(out, [&](ACfiBlock&) {
    // The selected block is used instead of the callback's argument because it has the common
    // block type; both are the same object.
    ACfiCommonBlock& block = *impl_->selected;
    // Refusing here gives a normal error at the directive. Without it, an extension's alignment
    // and return address setters would end in FatalGeneralError.
    if (block.IsExtension() && !inExtension) {
      out.Error(std::string(directive) + " is not allowed in the extending common block " + block.Name());
      return false;
    }
    return apply(block);
  });
}

bool ACfiCommonBuilder::CodeAlign(ACfiOutput& out, std::int64_t value) {
  return Common(out, "CodeAlign", false, [&](ACfiCommonBlock& block) {
    // The range is checked on the 64-bit value before it is narrowed. Otherwise 4294967297 would
    // become 1 and be accepted.
    if (value < 1 || value > 256) {
      out.Error("Expected a code-alignment in range [1, 256]");
      return false;
    }
    if (!block.SetCodeAlignment(std::uint32_t(value))) {
      out.Error("Code alignment already set or has been used");
      return false;
    }
    return true;
  });
}

bool ACfiCommonBuilder::DataAlign(ACfiOutput& out, std::int64_t value) {
  return Common(out, "DataAlign", false, [&](ACfiCommonBlock& block) {
    // Negative factors are allowed, so -8 passes while 0 and -257 do not. The check comes before
    // narrowing to 32 bits.
    if (value == 0 || value < -256 || value > 256) {
      out.Error("Expected a data-alignment in range [-256, 256] and not 0");
      return false;
    }
    if (!block.SetDataAlignment(std::int32_t(value))) {
      out.Error("Data alignment already set or has been used");
      return false;
    }
    return true;
  });
}

bool ACfiCommonBuilder::ReturnAddress(ACfiOutput& out, const std::string& name, std::int32_t segment) {
  return Common(out, "ReturnAddress", false, [&](ACfiCommonBlock& block) {
    if (!block.SetReturnAddress(name, segment)) {
      out.Error("Already defined return address resource or " + name + " isn't a resource defined in the names block");
      return false;
    }
    if (segment == 0) {
      out.Error("Expected a segment");
      return false;
    }
    return true;
  });
}

// Allowed in an extension too, but the flag matters only in a block that has the predefined
// resource table, and an extension is made without one.
bool ACfiCommonBuilder::NoAbi(ACfiOutput& out) {
  return Common(out, "NoAbi", true, [](ACfiCommonBlock& block) {
    block.SetNoAbi();
    return true;
  });
}

// Changes nothing in the block; it succeeds whenever a common block is selected.
bool ACfiCommonBuilder::InitialRow(ACfiOutput& out) {
  return Common(out, "InitialRow", true, [](ACfiCommonBlock&) { return true; });
}

bool ACfiCommonBuilder::Usage(ACfiOutput& out, const std::string& name, bool used) {
  return Common(out, "Usage", true, [&](ACfiCommonBlock& block) {
    const ACfiCfaRecord* cfa = block.NamesBlock().TableCFA(name);
    if (!cfa) {
      out.Error(name + " is not a CFA identifier!");
      return false;
    }
    // Marking a CFA as not used is open to every kind; only marking it as used is limited to
    // static overlays.
    if (used && cfa->kind != ACfiCfaRecord::kStaticOverlay) {
      out.Error("Only static overlay CFA " + name + " can only have rule used");
      return false;
    }
    ApplyUsage(block, *cfa, used);
    return true;
  });
}

// Must run before the CFA's rule is emitted, as it can still stop that rule. Other CFA kinds, and
// stack frames without a base resource, pass unchecked.
void ACfiCommonBuilder::CheckInitialSetup(ACfiBlock& block, const ACfiCfaRecord& cfa) {
  if (cfa.kind != ACfiCfaRecord::kStackFrame) return;
  const ACfiResourceRecord* base = block.NamesBlock().CfaBaseResource(cfa);
  if (!base) return;
  if (impl_->tracer->IsTouched(*base)) {
    // The CFA gets a not-used rule before the throw. The throw skips both the requested rule and
    // AfterCfaRule, so the rule is counted here and the tracer does not mark the CFA as defined.
    block.Rows().Notused(cfa.handle);
    CountRules(1);
    throw CfiError("Initial setup for CFA " + cfa.name +
                   " failed, associated resource already assigned a value (or one of its parts)");
  }
  impl_->tracer->MarkCfaBase(*base);
}

// Any CFA kind is marked defined, but only a stack frame goes on to undefine the parts of its base
// resource.
void ACfiCommonBuilder::AfterCfaRule(ACfiBlock& block, const ACfiCfaRecord& cfa) {
  impl_->tracer->MarkCfaDefined(cfa);
  if (cfa.kind != ACfiCfaRecord::kStackFrame) return;
  const ACfiResourceRecord* base = block.NamesBlock().CfaBaseResource(cfa);
  if (!base) return;
  OgCallFrameInfoBuilder& rows = block.Rows();
  for (ACfiResourceRecord* part : base->parts) {
    rows.Undefined(part->handle);
    // The 1 stands for the part itself and UndefineParts adds what lies below it. A part with two
    // subparts that have none of their own counts 3.
    CountRules(1 + UndefineParts(rows, *part));
    block.MarkUndefined(*part);
  }
}

// The base operation runs first here and in the operations below, so if it throws, the tracer does
// not record a rule that was never completed.
void ACfiCommonBuilder::ApplyConcat(ACfiBlock& block, const ACfiResourceRecord& resource) {
  ACfiBlockBuilder::ApplyConcat(block, resource);
  impl_->tracer->MarkConcat(resource);
}

void ACfiCommonBuilder::ApplyUndefined(ACfiBlock& block, const ACfiResourceRecord& resource) {
  ACfiBlockBuilder::ApplyUndefined(block, resource);
  impl_->tracer->MarkUndefined(resource);
}

// The three steps depend on their order: the check sees the base resource before this rule touches
// it, and the parts are undefined only after the CFA has its rule.
void ACfiCommonBuilder::ApplyCfaExpression(ACfiBlock& block, const ACfiCfaRecord& cfa,
                                           const OgLocationExprRef& expression) {
  CheckInitialSetup(block, cfa);
  ACfiBlockBuilder::ApplyCfaExpression(block, cfa, expression);
  AfterCfaRule(block, cfa);
}

void ACfiCommonBuilder::ApplyAssign(ACfiBlock& block, const ACfiResourceRecord& resource,
                                    const OgLocationExprRef& expression) {
  ACfiBlockBuilder::ApplyAssign(block, resource, expression);
  impl_->tracer->MarkDefined(resource);
}

void ACfiCommonBuilder::ApplyCfaOffset(ACfiBlock& block, const ACfiCfaRecord& cfa, const ACfiResourceRecord& resource,
                                       std::int32_t offset) {
  CheckInitialSetup(block, cfa);
  ACfiBlockBuilder::ApplyCfaOffset(block, cfa, resource, offset);
  AfterCfaRule(block, cfa);
}

void ACfiCommonBuilder::ApplySavedInFrame(ACfiBlock& block, const ACfiResourceRecord& resource,
                                          const ACfiCfaRecord& cfa, std::int32_t offset) {
  ACfiBlockBuilder::ApplySavedInFrame(block, resource, cfa, offset);
  impl_->tracer->MarkDefined(resource);
}

void ACfiCommonBuilder::ApplyCopyOf(ACfiBlock& block, const ACfiResourceRecord& resource,
                                    const ACfiResourceRecord& source) {
  ACfiBlockBuilder::ApplyCopyOf(block, resource, source);
  impl_->tracer->MarkDefined(resource);
}

// An unchanged value is a rule like any other, so the column counts as defined.
void ACfiCommonBuilder::ApplySameValue(ACfiBlock& block, const ACfiResourceRecord& resource) {
  ACfiBlockBuilder::ApplySameValue(block, resource);
  impl_->tracer->MarkDefined(resource);
}

// Used and not used both settle the CFA for the tracer. Unlike an expression or offset rule, this
// leaves the base resource and its parts alone.
void ACfiCommonBuilder::ApplyUsage(ACfiBlock& block, const ACfiCfaRecord& cfa, bool used) {
  ACfiBlockBuilder::ApplyUsage(block, cfa, used);
  impl_->tracer->MarkCfaDefined(cfa);
}

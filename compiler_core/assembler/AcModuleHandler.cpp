// Module records, switching between modules, the resolution loop and the per-module output of
// the object-code pass.
#include "compiler_core/assembler/AcModuleHandler.h"

#include "compiler_core/assembler/AcAsmListItem.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcModuleOutput.h"
#include "compiler_core/assembler/AcSegmentHandler.h"
#include "compiler_core/assembler/AcSymbolTable.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AsMessages.h"

namespace {

constexpr int32_t kResolveRounds = 100;

}  // namespace

AcModule::AcModule(std::string name, int32_t argument, int32_t kind, int32_t number)
    : name_(std::move(name)), argument_(argument), kind_(kind), number_(number) {}

AcModule::~AcModule() = default;

DiSourceRange AcModule::Range() const {
  if (stretches_.empty()) return {};
  return DiSourceRange(stretches_.front().Start(), stretches_.back().End());
}

AcModule::Entry AcModule::EntryPoint() {
  Entry entry;
  if (!hasEntry_) return entry;
  AcSymbolTableInterface* symbols = AcCore::Instance().SymbolTable();
  SymbolRecord* record = nullptr;
  // A start given as a number names no label.
  if (!entryLabel_.empty()) {
    if (!symbols || !symbols->Lookup(entryLabel_, record) || !record)
      AsReportError(11, entryRange_, entryLabel_);
    else if (record->kind == SymbolRecord::kExtern)
      AsReportError(59, entryRange_, entryLabel_);
    else
      entry.label = record;
  }
  if (start_ && start_->Validate(AeExpression::kAbsolute, true, false)) entry.value = start_->Value();
  return entry;
}

AcModuleHandler::AcModuleHandler(AcCore& core) : core_(core) {
  modules_.push_back(std::make_unique<AcModule>(std::string(), -2, 0, 0));
  defaultModule_ = 0;
  current_ = 0;
  modules_[0]->stretches_.emplace_back(DiSourcePosition(1, 0, nullptr));
}

AcModuleHandler::~AcModuleHandler() = default;

void AcModuleHandler::Check(int32_t n, const char* place) const {
  if (n < 0 || n >= Count())
    AsInternalError(place, "Module number " + std::to_string(n) + " out of range 0 - " + std::to_string(Count() - 1));
}

int32_t AcModuleHandler::AddModule(const std::string& name, int32_t argument, int32_t kind) {
  int32_t n = Count();
  modules_.push_back(std::make_unique<AcModule>(name, argument, kind, n));
  AeExpression::AddModule(n);
  core_.SegmentHandler().AddModule(n);
  if (AcSymbolTableInterface* symbols = core_.SymbolTable()) symbols->AddModule(n);
  return n;
}

void AcModuleHandler::DescribeModule(int32_t n, const std::string& name, int32_t argument, int32_t kind) {
  Check(n, "AcModuleHandler::DescribeModule");
  AcModule& module = *modules_[size_t(n)];
  module.name_ = name;
  module.argument_ = argument;
  module.kind_ = kind;
}

void AcModuleHandler::SetModule(int32_t n) {
  Check(n, "AcModuleHandler::SetModule");
  current_ = n;
  if (AcSymbolTableInterface* symbols = core_.SymbolTable()) symbols->SelectModule(n);
  core_.SegmentHandler().SelectModule(n);
  AeExpression::SwitchSymbolTable(n);
}

void AcModuleHandler::SwitchModule(int32_t n, const DiSourcePosition& position) {
  Check(n, "AcModuleHandler::SwitchModule");
  if (!position.IsNone()) {
    std::vector<DiSourceRange>& stretches = modules_[size_t(current_)]->stretches_;
    if (!stretches.empty()) stretches.back() = DiSourceRange(stretches.back().Start(), position);
  }
  SetModule(n);
  modules_[size_t(n)]->stretches_.emplace_back(position);
}

AcModule& AcModuleHandler::Info(int32_t n) {
  Check(n, "AcModuleHandler::Info");
  return *modules_[size_t(n)];
}

void AcModuleHandler::SetEntry(const std::string& label, std::unique_ptr<AeExpression> start,
                               const DiSourceRange& range) {
  AcModule& module = *modules_[size_t(current_)];
  module.hasEntry_ = true;
  module.entryLabel_ = label;
  module.start_ = std::move(start);
  module.entryRange_ = range;
}

void AcModuleHandler::AppendInstruction(AcAsmListItem& item) {
  if (current_ >= 0) modules_[size_t(current_)]->items_.push_back(&item);
}

void AcModuleHandler::Resolve() {
  AcSegmentHandler& segments = core_.SegmentHandler();
  bool first = true;
  int32_t previous = -1;
  bool settled = false;
  int32_t measure = 0;
  for (int32_t rounds = kResolveRounds; rounds > 0; --rounds) {
    measure = segments.ResolvePass(first, false);
    AeExpression::DropWorkAll();
    AeExpression::SolveAll(1);
    if (!first) segments.EndIteration();
    if (measure == previous) {
      settled = true;
      break;
    }
    first = false;
    previous = measure;
  }
  segments.ResolvePass(first, true);
  if (settled) return;
  AcModule& module = *modules_[size_t(current_)];
  if (unresolvedReported_.insert(current_).second)
    AsReportError(65, DiSourceRange(module.StartPosition()), module.Name());
  throw ResolveError("Unable to solve module");
}

std::unique_ptr<AcModuleOutput> AcModuleHandler::BeginModuleOutput(int32_t n, AcModuleWriter& output,
                                                                   AcOutputFilter& filter) {
  SetModule(n);
  core_.SetPhase(3);
  return std::make_unique<AcModuleOutput>(n, output, filter, *this);
}

AcModuleOutput::AcModuleOutput(int32_t n, AcModuleWriter& output, AcOutputFilter& filter, AcModuleHandler& handler)
    : number_(n), count_(handler.Count()), output_(output), handler_(handler), module_(&handler.Info(n)) {
  output_.BeginModule(filter);
  if (AcSymbolTableInterface* symbols = AcCore::Instance().SymbolTable()) symbols->CheckModule();
  for (AcAsmListItem* item : module_->Items()) item->ModuleEndChecks();
  try {
    Write(filter);
  } catch (const AcModuleHandler::ResolveError&) {
    module_ = nullptr;
  }
}

void AcModuleOutput::Write(AcOutputFilter& filter) {
  AcCore& core = AcCore::Instance();
  handler_.Resolve();
  AeExpression::ValidateAll();
  core.SetPhase(4);

  int32_t argument = module_->Argument();
  filter.ModuleFlag(argument == -1 ? 0 : 1);
  if (argument == -1 || argument == -2)
    filter.PlainModule();
  else
    filter.NumberedModule(argument);

  output_.ModuleRecord(*module_);
  if (module_->Kind() == 1 || module_->Kind() == 2) output_.ModuleKind(module_->Kind() == 1);

  core.SegmentHandler().DumpSegments();
  if (AcSymbolTableInterface* symbols = core.SymbolTable()) symbols->AssignOutputIds(core.Output());

  for (AcAsmListItem* item : module_->Items()) item->FirstOutput(output_);
  for (AcAsmListItem* item : module_->Items()) item->SecondOutput(output_);

  // Runs of macro-expanded items are numbered for the listing; hidden items neither count nor
  // end a run.
  int32_t line = 0;
  for (AcAsmListItem* item : module_->Items()) {
    if (!item->FromMacro()) {
      line = 0;
      continue;
    }
    if (!item->Hidden()) item->SetExpansionLine(++line);
  }
}

void AcModuleOutput::Finish() {
  if (module_)
    for (AcAsmListItem* item : module_->Items()) item->ModuleEnd(AcCore::Instance().Output());
  if (module_ && module_->HasEntry()) {
    AcModule::Entry entry = module_->EntryPoint();
    output_.EntryPoint(entry.label, entry.value);
  }
  AcCore::Instance().SetPhase(5);
  output_.EndModule(number_ == 0, number_ + 1 == count_);
  if (AcCore::Instance().Standalone()) AcCore::Instance().SegmentHandler().Process();
}

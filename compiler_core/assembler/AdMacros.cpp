// The makers of the macro directives and of macro calls.
#include "compiler_core/assembler/AdMacros.h"

#include "compiler_core/assembler/AcAsmList.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcInputReader.h"
#include "compiler_core/assembler/AcMacroProcessor.h"
#include "compiler_core/assembler/AcScanSource.h"
#include "compiler_core/assembler/AcScanner.h"
#include "compiler_core/assembler/AcSourceFollower.h"
#include "compiler_core/assembler/AcSymbolTable.h"
#include "compiler_core/assembler/AcTokens.h"
#include "compiler_core/assembler/AdControls.h"
#include "compiler_core/assembler/AdDirectiveCode.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AsMessages.h"

namespace {

void Append(AcAsmListItem* item) { AcCore::Instance().AsmList().Append(item); }

AcMacroProcessor& Macros() { return AcCore::Instance().Macros(); }

// A name local to the innermost expansion; its id lets ENDM remove it again.
int32_t DeclareLocal(const std::string& name, const DiSourceRange& at, bool argumentCount) {
  AcSymbolTableInterface* table = AcCore::Instance().SymbolTable();
  if (!table) return -1;
  table->Reference(name, at, true, argumentCount);
  SymbolRecord* record = nullptr;
  if (!table->Lookup(name, record) || !record) return -1;
  record->local = true;
  return record->orderNumber;
}

}  // namespace

void AdMacro::Create(const std::optional<AdName>& label, const DiSourceRange& directive,
                     const std::optional<AdName>& percentName, const std::vector<AdName>& formals) {
  AcCore& core = AcCore::Instance();
  AcInputReader& reader = core.InputReader();
  AcMacroDefinition definition;
  bool failed = false;
  if (percentName) {
    AsReportError(52, directive);
    definition.name = "%" + percentName->text;
    if (label) AdLabel::Create(ApAction::MakeLabel(label->text, label->range));
    if (!formals.empty()) AsReportError(48, formals.front().range);
  } else if (label) {
    definition.name = label->text;
    for (const AdName& formal : formals) definition.formals.push_back(formal.text);
  } else {
    AsReportError(4, directive);
    failed = true;
  }
  if (!failed && reader.LookupSymbol(definition.name).number) {
    AsReportError(9, directive);
    failed = true;
  }
  if (!failed) reader.InsertSymbol(definition.name, kAdMacroCall);
  auto* item = new AdMacro(directive);
  Append(item);
  try {
    item->end_ = Macros().CollectBlockBody("endm", false, directive, definition.collected);
  } catch (const ScanFailure&) {
    // Dropped; a registered name stays a call that expands nothing.
    return;
  }
  definition.body = AcMacroProcessor::RewriteNamedParameters(definition.formals, definition.collected);
  if (!failed) Macros().AddDefinition(std::move(definition));
}

void AdMacro::List(AcListSink&, const AcListOptions& options, AcSourceFollower& follower) {
  if (options.macroDefinitions)
    follower.ListTo(end_.End());
  else
    follower.AdvanceTo(end_.End());
}

void AdEndm::Create(const DiSourceRange& directive) {
  auto* item = new AdEndm(directive);
  Append(item);
  AcMacroProcessor& macros = Macros();
  if (!macros.InMacroExpansion()) {
    AsReportError(5, directive);
    return;
  }
  if (macros.InnermostBlock() != AcMacroProcessor::kMacroBlock) AsReportError(5, directive);
  item->SetHidden(true);
  AcCore& core = AcCore::Instance();
  core.InputReader().SetExitingExpansion(false);
  core.Conditionals().UpdateSkipping();
  AcMacroDefinition closed = std::move(macros.Expansions().back());
  macros.Expansions().pop_back();
  macros.CloseBlock();
  if (AcSymbolTableInterface* table = core.SymbolTable())
    for (const auto& [name, id] : closed.locals) table->RemoveLocalSymbol(name, id);
}

void AdExitm::Create(const DiSourceRange& directive) {
  Append(new AdExitm(directive));
  if (!Macros().InMacroExpansion()) {
    AsReportError(5, directive);
    return;
  }
  AcCore::Instance().InputReader().SetExitingExpansion(true);
  AcScanSource::Instance().Begin(kScanSkipping);
}

void AdLocal::Create(const DiSourceRange& directive, const std::vector<AdName>& names) {
  auto* item = new AdLocal(directive);
  Append(item);
  AcMacroProcessor& macros = Macros();
  if (!macros.InMacroExpansion()) {
    item->SetSkip(true);
    AsReportError(27, directive, "outside macro definition");
    return;
  }
  for (const AdName& name : names)
    macros.Expansions().back().locals.emplace_back(name.text, DeclareLocal(name.text, name.range, false));
}

void AdMacroCall::Create(const AdName& macro, const std::optional<AdName>& arguments) {
  AcCore& core = AcCore::Instance();
  if (core.InputReader().ExpansionDepth() > AcMacroProcessor::kMaxExpansionDepth) {
    AsReportError(3, macro.range, std::to_string(AcMacroProcessor::kMaxExpansionDepth));
    return;
  }
  Append(new AdMacroCall(macro.range));
  AcMacroProcessor& macros = core.Macros();
  std::vector<std::string> actuals;
  if (arguments) actuals = macros.GetActualArguments(arguments->text, arguments->range);
  const AcMacroDefinition* definition = macros.Find(macro.text);
  if (!definition) return;
  AcMacroDefinition expansion = *definition;
  const std::string count = "_args";
  int32_t id = DeclareLocal(count, macro.range, true);
  expansion.locals.emplace_back(count, id);
  if (AcSymbolTableInterface* table = core.SymbolTable())
    table->Define(count, macro.range, core.CurrentSegment(),
                  std::make_unique<AeExpression>(int64_t(actuals.size()), macro.range), SymbolRecord::kMequ);
  AcSourceLines lines = AcMacroProcessor::SubstitutePositionalParameters(expansion.body, actuals);
  macros.Expansions().push_back(std::move(expansion));
  macros.Expand(std::move(lines), AcMacroProcessor::kMacroBlock, macro.range);
}

ApAction AdListFakeLine::Create(ApAction directive, ApAction text) {
  int32_t code = 0;
  directive >> code;
  AeExpression operand;
  text >> operand;
  std::string line = operand.Validate(0, true, false) && operand.IsStringConstant() ? operand.StringValue() : "";
  auto* item = new AdListFakeLine(operand.Position());
  Append(item);
  item->SetMacroCall(directive.Position());
  item->SetListText(line);
  return ApAction::Append(directive, text);
}

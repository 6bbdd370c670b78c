// MODULE, NAME, LIBRARY, ENDMOD, END and RTMODEL.
#include "compiler_core/assembler/AdModules.h"

#include "compiler_core/assembler/AcAsmList.h"
#include "compiler_core/assembler/AcAssembler.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcModuleHandler.h"
#include "compiler_core/assembler/AcScanSource.h"
#include "compiler_core/assembler/AdDirectiveCode.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/assembler/AsObjectOutput.h"

namespace {

// Module states of the handler.
constexpr int32_t kModuleOpen = 1;
constexpr int32_t kModuleEnded = 2;
// Module kinds.
constexpr int32_t kProgramModule = 1;
constexpr int32_t kLibraryModule = 2;

void Append(AcAsmListItem* item) { AcCore::Instance().AsmList().Append(item); }

AcModuleHandler& Modules() { return AcCore::Instance().ModuleHandler(); }

// The text of a key or value operand (the parser reads a character literal as its code in
// decimal).
std::string StringOperand(ApAction& operand) {
  AeExpression expression;
  operand >> expression;
  return expression.Validate(0, true, false) && expression.IsStringConstant() ? expression.StringValue()
                                                                               : std::string();
}

}  // namespace

ApAction AdModule::Create(ApAction directive, ApAction argument) {
  if (AdRefusedInline(directive)) return ApAction::Append(directive, argument);
  int32_t code = 0;
  directive >> code;
  const bool elf = AcCore::Instance().ElfMode();
  if (elf && code == kAdLibrary) AsReportError(83, directive.Position());
  std::string name;
  argument >> name;
  int64_t number = 0;
  if (argument.NextKind() == ApActionNode::kExpression) {
    if (!AdKnownValueInRange(argument, std::make_pair(int64_t(0), int64_t(255)), number)) number = 0;
    if (elf) AsReportError(82, argument.Position());
  }
  AcModuleHandler& modules = Modules();
  if (modules.ModuleState() == kModuleOpen) {
    AsReportError(26, directive.Position());
    ApAction end = ApAction::MakeDir(kAdEndmod, directive.Position());
    AdEndmod::Create(end, ApAction());
  }
  const int32_t kind = elf || code == kAdName ? kProgramModule : kLibraryModule;
  const DiSourcePosition start = directive.Position().Start();
  int32_t index = modules.Current();
  if (modules.ModuleDirectiveSeen()) {
    if (elf) AsReportError(84, directive.Position());
    index = modules.AddModule(name, int32_t(number), kind);
    modules.SwitchModule(index, start);
  } else {
    modules.SetModuleDirectiveSeen();
    modules.DescribeModule(index, name, int32_t(number), kind);
  }
  modules.Info(index).SetStartPosition(start);
  modules.SetModuleState(kModuleOpen);
  Append(new AdModule(directive.Position(), index, code == kAdName));
  return ApAction::Append(directive, argument);
}

void AdModule::Process(AcProcessAssembler& pass, AcModuleWriter& writer, AcOutputFilter& filter) {
  pass.BeginModule(writer, filter, Range().Start(), this, module_);
}

void AdEndmod::TakeStartAddress(ApAction& directive, ApAction& argument) {
  const int32_t next = argument.NextKind();
  if (next != ApActionNode::kSymbol && next != ApActionNode::kExpression) return;
  if (AcCore::Instance().ElfMode()) AsReportError(80, directive.Position());
  if (next == ApActionNode::kSymbol) {
    std::string label;
    argument >> label;
    Modules().SetEntry(label, nullptr, argument.Position());
    return;
  }
  AeExpression start;
  argument >> start;
  AeExpression* registered = start.Clone(AeExpression::kAbsolute);
  Modules().SetEntry({}, std::make_unique<AeExpression>(*registered), argument.Position());
}

ApAction AdEndmod::Create(ApAction directive, ApAction argument) {
  if (AdRefusedInline(directive)) return ApAction::Append(directive, argument);
  int32_t code = 0;
  directive >> code;
  TakeStartAddress(directive, argument);
  auto* item = new AdEndmod(directive.Position());
  item->CheckObjectFormat();
  Append(item);
  AcModuleHandler& modules = Modules();
  if (modules.ModuleState() == kModuleEnded) {
    AsReportError(6, directive.Position());
    item->SetSkip(true);
  }
  modules.SetModuleState(kModuleEnded);
  AcCore::Instance().SetCurrentFunction(nullptr);
  return ApAction::Append(directive, argument);
}

void AdEndmod::Process(AcProcessAssembler& pass, AcModuleWriter& writer, AcOutputFilter& filter) {
  AdDirective::Process(pass, writer, filter);
  pass.EndModules(writer, filter, Range().Start(), this);
}

ApAction AdEnd::Create(ApAction directive, ApAction argument) {
  if (AdRefusedInline(directive)) return ApAction::Append(directive, argument);
  int32_t code = 0;
  directive >> code;
  TakeStartAddress(directive, argument);
  Append(new AdEnd(directive.Position()));
  // Nothing after END is read.
  AcScanSource::Instance().FlushAndMark();
  return ApAction::Append(directive, argument);
}

ApAction AdRtModel::Create(ApAction directive, ApAction key, ApAction value) {
  if (AdRefusedInline(directive)) return ApAction::Append(ApAction::Append(directive, key), value);
  const std::string keyText = StringOperand(key);
  const std::string valueText = StringOperand(value);
  Append(new AdRtModel(directive.Position(), keyText, valueText, value.Position()));
  return ApAction::Append(ApAction::Append(directive, key), value);
}

void AdRtModel::ModuleEnd(AsObjectOutput& output) {
  if (!output.HasRuntimeModelAttribute(key_)) {
    output.SetRuntimeModelAttribute(key_, value_);
    return;
  }
  const std::string earlier = output.RuntimeModelAttribute(key_);
  if (earlier != value_)
    AsReportError(51, valueRange_, "'" + key_ + "' (was '" + earlier + "' previously)");
}

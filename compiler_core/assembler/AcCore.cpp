// The global assembler core and its pending-expression lists.
#include "compiler_core/assembler/AcCore.h"

#include "compiler_core/assembler/AcAsmList.h"
#include "compiler_core/assembler/AcCfiBuilders.h"
#include "compiler_core/assembler/AcInputReader.h"
#include "compiler_core/assembler/AcMacroProcessor.h"
#include "compiler_core/assembler/AdControls.h"
#include "compiler_core/assembler/AcModuleHandler.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/assembler/AsObjectOutput.h"

#include <algorithm>

namespace {

std::unique_ptr<AcCore>& Global() {
  static std::unique_ptr<AcCore> core;
  return core;
}

}  // namespace

AcCore::AcCore(AsObjectOutput& output, const AsSettingsConcrete& settings, AcSymbolTableInterface* symbolTable,
               AcSegmentHandler& segmentHandler, bool standalone)
    : symbolTable_(symbolTable),
      segmentHandler_(segmentHandler),
      output_(output),
      settings_(settings),
      initialSettings_(settings),
      standalone_(standalone),
      elfMode_(output.IsElf()),
      inputReader_(std::make_unique<AcInputReader>(settings.caseSensitive)),
      conditionals_(std::make_unique<AcConditionalStack>()),
      macros_(std::make_unique<AcMacroProcessor>()),
      asmList_(std::make_unique<AcAsmList>()) {
  pending_.AddModule(0);
  pending_.Switch(0);
  moduleHandler_ = std::make_unique<AcModuleHandler>(*this);
}

AcCore::~AcCore() { asmList_->Clear(); }

AcCore& AcCore::Install(std::unique_ptr<AcCore> core) {
  // The old core's expressions may look at the global while they go.
  std::unique_ptr<AcCore> old = std::move(Global());
  Global() = std::move(core);
  old.reset();
  return *Global();
}

AcCore& AcCore::CreateBuiltin(AsObjectOutput& output, const AsSettingsConcrete& settings,
                              AcSymbolTableInterface* symbolTable, AcSegmentHandler& segmentHandler) {
  return Install(std::unique_ptr<AcCore>(new AcCore(output, settings, symbolTable, segmentHandler, false)));
}

AcCore& AcCore::CreateStandalone(AsObjectOutput& output, const AsSettingsConcrete& settings,
                                 AcSymbolTableInterface* symbolTable, AcSegmentHandler& segmentHandler) {
  // A whole source's call-frame blocks are its own.
  AcCfiBuilders::Current().Reset();
  return Install(std::unique_ptr<AcCore>(new AcCore(output, settings, symbolTable, segmentHandler, true)));
}

void AcCore::Destroy() { Global().reset(); }

AcCore* AcCore::Current() { return Global().get(); }

AcCore& AcCore::Instance() {
  if (!Global()) AsInternalError("AcCore::Instance", "expected pointer to assembler core to be non-null");
  return *Global();
}

void AcCore::CheckElfMode(bool elf) const {
  if (elf != elfMode_) AsInternalError("AcCore::CheckElfMode", "expected ELF/KOBIN setting to remain the same");
}

AePendingLists::~AePendingLists() {
  temporary_.reset();
  for (std::unique_ptr<List>& list : modules_) {
    if (!list) continue;
    List copy = *list;
    list->clear();
    for (AeExpression* expression : copy) delete expression;
  }
}

void AePendingLists::AddModule(int32_t n) {
  if (size_t(n) + 1 > modules_.size()) modules_.resize(size_t(n) + 1);
  modules_[size_t(n)] = std::make_unique<List>();
}

void AePendingLists::Switch(int32_t n) {
  if (n < 0 || size_t(n) >= modules_.size() || !modules_[size_t(n)])
    AsInternalError("AeExpression::SwitchSymbolTable",
                                        "Module number " + std::to_string(n) + " out of range 0 - " +
                                            std::to_string(int64_t(modules_.size()) - 1));
  current_ = modules_[size_t(n)].get();
}

void AePendingLists::Register(AeExpression* expression) { current_->push_back(expression); }

void AePendingLists::Unregister(AeExpression* expression) {
  if (!current_) return;
  auto found = std::find(current_->begin(), current_->end(), expression);
  if (found != current_->end()) current_->erase(found);
}

void AePendingLists::PushTemporary() {
  saved_ = current_;
  temporary_ = std::make_unique<List>();
  current_ = temporary_.get();
}

void AePendingLists::PopTemporary() {
  std::unique_ptr<List> temporary = std::move(temporary_);
  current_ = saved_;
  saved_ = nullptr;
  if (!temporary) return;
  List copy = *temporary;
  temporary->clear();
  for (AeExpression* expression : copy) delete expression;
}

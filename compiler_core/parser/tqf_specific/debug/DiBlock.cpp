// Debug blocks: numbering, ownership of their statements, the scope records of what is
// declared in them, their one-line dump, and the lookup from a statement to its function.
#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"

#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/parser/tqf_specific/objects/PaBlockScopes.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <ostream>

namespace {

void PrintNames(std::ostream& stream, const std::vector<PaSymbol*>& symbols) {
  const char* separator = "";
  for (const PaSymbol* symbol : symbols) {
    stream << separator << symbol->UniqueName();
    separator = ", ";
  }
}

}  // namespace

bool DiStepLess::operator()(const DiSourceStep* a, const DiSourceStep* b) const {
  return a->CreationNumber() < b->CreationNumber();
}

DiBlock::DiBlock(DiBlockStatement* opening, uint32_t scopeNumber, DiBlockMaps* owner)
    : number_(blocksMade_++), opening_(opening), scopeNumber_(scopeNumber), owner_(owner) {
  if (opening_) opening_->SetOpenedBlock(this);
}

DiBlock::~DiBlock() = default;

void DiBlock::AddStatement(DiStatement* statement) {
  statements_.emplace_back(statement);
  if (!statement->Block()) statement->SetBlock(this);
}

void DiBlock::AddSymbol(PaSymbol* symbol) {
  symbols_.push_back(symbol);
  PaBlockScopes::SetScope(symbol, this);
}

void DiBlock::AddType(PaType* type) {
  types_.push_back(type);
  PaBlockScopes::Set(type, this);
}

void DiBlock::Dump(std::ostream& stream) const {
  stream << 'B' << number_;
  if (scopeNumber_ != 0) stream << ' ' << scopeNumber_;
  DumpDetails(stream);
  if (!symbols_.empty()) {
    stream << "; s: ";
    PrintNames(stream, symbols_);
  }
  if (!types_.empty()) {
    stream << "; t: ";
    const char* separator = "";
    for (const PaType* type : types_) {
      stream << separator;
      PaType::Print(type, stream);
      separator = ", ";
    }
  }
  stream << ' ';
  (opening_ ? opening_->Range(0) : DiSourceRange()).Print(stream);
}

DiFunctionBlock::DiFunctionBlock(DiBlockStatement* opening, uint32_t scopeNumber, PaSymbol* function,
                                 DiBlockMaps* owner, uint32_t word)
    : DiBlock(opening, scopeNumber, owner), function_(function), word_(word) {}

void DiFunctionBlock::DumpDetails(std::ostream& stream) const {
  stream << ' ' << (function_ ? function_->UniqueName() : std::string()) << '(';
  PrintNames(stream, parameters_);
  stream << ')';
}

DiInnerBlock::DiInnerBlock(DiBlockStatement* opening, uint32_t scopeNumber, DiBlock* parent)
    : DiBlock(opening, scopeNumber, parent ? parent->Owner() : nullptr), parent_(parent) {}

void DiInnerBlock::DumpDetails(std::ostream& stream) const {
  stream << " parent: B";
  if (parent_) stream << parent_->Number();
}

DiFunctionBlock* FindBlock(const DiBlockMaps& maps, const DiStatement* statement) {
  for (;;) {
    const DiStatement* next = statement->Prototype();
    if (const DiCallPoint* inlined = next->InlinedCallPoint(); inlined && inlined->Statement())
      next = inlined->Statement();
    if (next == statement) break;
    statement = next;
  }
  auto found = maps.statementBlocks.find(statement);
  return found == maps.statementBlocks.end() ? nullptr : found->second;
}

DiFunctionBlock* FunctionBlockOf(const DiBlockMaps& maps, const DiSourceStep* step) {
  const DiStatement* statement = step->AsStatement();
  if (!statement) {
    const DiCallPoint* callPoint = step->AsCallPoint();
    statement = callPoint ? callPoint->Statement() : nullptr;
  }
  if (!statement) return nullptr;
  DiBlock* block = statement->Block();
  if (!block) block = FindBlock(maps, statement);
  while (block && block->AsInnerBlock()) block = block->AsInnerBlock()->Parent();
  return block ? block->AsFunctionBlock() : nullptr;
}

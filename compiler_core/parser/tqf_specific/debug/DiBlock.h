// The debug blocks that statements belong to: a function's outermost scope and the inner
// scopes nested in it. A block owns the statements made inside it and lists the symbols and
// types declared in it; the object writers walk blocks, and a statement finds its function's
// block through the maps its debug container keeps (DiBlockMaps).
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <vector>

class DiBlock;
class DiBlockStatement;
class DiFunctionBlock;
class DiInnerBlock;
class DiSourceStep;
class DiStatement;
class PaSymbol;
class PaType;

// Orders steps by creation so that maps keyed by statements never depend on addresses.
struct DiStepLess {
  bool operator()(const DiSourceStep* a, const DiSourceStep* b) const;
};

// The debug container's two maps: statement to function block (the function-begin
// statements and whatever else the builder records) and function symbol to function block.
// Every block of a function carries them as its owner handle.
struct DiBlockMaps {
  std::map<const DiStatement*, DiFunctionBlock*, DiStepLess> statementBlocks;
  // Only looked up, never walked, so address order cannot reach any output.
  std::map<const PaSymbol*, DiFunctionBlock*> functionBlocks;
};

class DiBlock {
public:
  DiBlock(const DiBlock&) = delete;
  DiBlock& operator=(const DiBlock&) = delete;
  virtual ~DiBlock();

  virtual void DumpDetails(std::ostream& stream) const = 0;
  virtual const DiFunctionBlock* AsFunctionBlock() const { return nullptr; }
  virtual DiFunctionBlock* AsFunctionBlock() { return nullptr; }
  virtual const DiInnerBlock* AsInnerBlock() const { return nullptr; }
  virtual DiInnerBlock* AsInnerBlock() { return nullptr; }

  // Takes the statement over; gives it this block when it has none yet.
  void AddStatement(DiStatement* statement);
  void AddSymbol(PaSymbol* symbol);
  void AddType(PaType* type);
  // "B" number, scope number, details, symbols, types and the opening range on one line.
  void Dump(std::ostream& stream) const;

  uint32_t Number() const { return number_; }
  uint32_t ScopeNumber() const { return scopeNumber_; }
  const DiBlockStatement* OpeningStatement() const { return opening_.get(); }
  const std::vector<std::unique_ptr<DiStatement>>& Statements() const { return statements_; }
  const std::vector<PaSymbol*>& Symbols() const { return symbols_; }
  const std::vector<PaType*>& Types() const { return types_; }
  DiBlockMaps* Owner() const { return owner_; }

protected:
  DiBlock(DiBlockStatement* opening, uint32_t scopeNumber, DiBlockMaps* owner);

private:
  uint32_t number_;
  std::vector<std::unique_ptr<DiStatement>> statements_;
  std::unique_ptr<DiBlockStatement> opening_;
  std::vector<PaSymbol*> symbols_;
  std::vector<PaType*> types_;
  uint32_t scopeNumber_;
  DiBlockMaps* owner_;

  // Block numbers are unique over the compilation.
  static inline uint32_t blocksMade_ = 0;
};

class DiFunctionBlock : public DiBlock {
public:
  DiFunctionBlock(DiBlockStatement* opening, uint32_t scopeNumber, PaSymbol* function, DiBlockMaps* owner,
                  uint32_t word);
  void DumpDetails(std::ostream& stream) const override;
  const DiFunctionBlock* AsFunctionBlock() const override { return this; }
  DiFunctionBlock* AsFunctionBlock() override { return this; }

  void AddParameter(PaSymbol* parameter) { parameters_.push_back(parameter); }
  const std::vector<PaSymbol*>& Parameters() const { return parameters_; }
  PaSymbol* FunctionSymbol() const { return function_; }
  uint32_t Word() const { return word_; }

private:
  std::vector<PaSymbol*> parameters_;
  PaSymbol* function_;
  uint32_t word_;
};

class DiInnerBlock : public DiBlock {
public:
  // The owner handle is the parent's.
  DiInnerBlock(DiBlockStatement* opening, uint32_t scopeNumber, DiBlock* parent);
  void DumpDetails(std::ostream& stream) const override;
  const DiInnerBlock* AsInnerBlock() const override { return this; }
  DiInnerBlock* AsInnerBlock() override { return this; }
  DiBlock* Parent() const { return parent_; }

private:
  DiBlock* parent_;
};

// The block the maps hold for the statement a copy or an inlined call finally stands for.
DiFunctionBlock* FindBlock(const DiBlockMaps& maps, const DiStatement* statement);
// The function block of a statement or of a call point's statement; none when it has none.
DiFunctionBlock* FunctionBlockOf(const DiBlockMaps& maps, const DiSourceStep* step);

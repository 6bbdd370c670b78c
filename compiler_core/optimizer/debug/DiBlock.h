// The debug blocks that statements belong to: a function's outermost scope and the inner
// scopes nested in it. Only what statements ask of them lives here yet: the chain of parents
// up to the function block and the function the block belongs to.
#pragma once

class PaSymbol;
class DiFunctionBlock;
class DiInnerBlock;

class DiBlock {
public:
  DiBlock() = default;
  DiBlock(const DiBlock&) = delete;
  DiBlock& operator=(const DiBlock&) = delete;
  virtual ~DiBlock() = default;

  virtual const DiFunctionBlock* AsFunctionBlock() const { return nullptr; }
  virtual DiFunctionBlock* AsFunctionBlock() { return nullptr; }
  virtual const DiInnerBlock* AsInnerBlock() const { return nullptr; }
  virtual DiInnerBlock* AsInnerBlock() { return nullptr; }
};

class DiFunctionBlock : public DiBlock {
public:
  explicit DiFunctionBlock(PaSymbol* function) : function_(function) {}
  const DiFunctionBlock* AsFunctionBlock() const override { return this; }
  DiFunctionBlock* AsFunctionBlock() override { return this; }
  PaSymbol* FunctionSymbol() const { return function_; }

private:
  PaSymbol* function_;
};

class DiInnerBlock : public DiBlock {
public:
  explicit DiInnerBlock(DiBlock* parent) : parent_(parent) {}
  const DiInnerBlock* AsInnerBlock() const override { return this; }
  DiInnerBlock* AsInnerBlock() override { return this; }
  DiBlock* Parent() const { return parent_; }

private:
  DiBlock* parent_;
};

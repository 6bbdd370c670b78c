// The IR interpreter of the test tools: it runs a converted (or optimized) module from `main`
// or a named function over a byte memory in the target's byte order, with a frame of
// automatic variables per call, static data from the initializers, calls between the unit's
// functions, output routines of the C library, a trace of volatile accesses and external
// calls, and an instruction budget. It is the oracle the optimizer's differential tests
// compare against. Constructs it does not model end the run as "not interpretable".
#pragma once

#include "tools/goir/GoIrArithmetic.h"
#include "tools/goir/GoIrMemory.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class GoCallCvm;
class GoExprCvm;
class GoFunctionImpl;
class GoIndExprCvm;
class GoRootCvm;
class GoVar;
class PaSymbol;
class PaType;

struct GoIrRunResult {
  enum class Status { finished, halted, not_interpretable, error, budget };
  Status status = Status::finished;
  // What the entry function returned (or 0 when it did not return).
  int64_t exitValue = 0;
  // What the program printed.
  std::string output;
  // Volatile accesses and external calls, in order.
  std::vector<std::string> trace;
  // Why the run stopped, for every status but finished.
  std::string message;
  // The error lies outside the unit (no entry function; a routine, a variable or an address in
  // an initializer it does not define; a fixed address outside every object): the run says
  // nothing about whether the unit's own code is at fault.
  bool outsideTheUnit = false;

  // Everything a differential test compares. Two runs that used up their budget were cut
  // off at points that depend on how many steps each trip takes, so there the shorter one's
  // output and trace need only begin the other's.
  bool SameBehaviour(const GoIrRunResult& other) const;
};

// Static objects the optimizer placed one after another in one block: each member with its
// offset in the block.
using GoIrCluster = std::vector<std::pair<PaSymbol*, uint32_t>>;

class GoIrInterpreter {
public:
  // The functions and data objects of the module, in delivery order, and the clusters of data
  // objects, each one object of memory.
  GoIrInterpreter(const std::vector<GoFunctionImpl*>& functions, const std::vector<PaSymbol*>& data, bool littleEndian,
                  bool packedData = false, const std::vector<GoIrCluster>& clusters = {});

  GoIrRunResult Run(const std::string& entry, uint64_t budget);
  const GoIrMemory& Memory() const { return memory_; }

  // What the statements and expressions of one call work with.
  struct Frame {
    GoFunctionImpl* function;
    std::unordered_map<const GoVar*, uint32_t> locals;
    uint64_t result = 0;
  };

  // The evaluation of expressions (GoIrEvaluate.cpp).
  uint64_t Evaluate(GoExprCvm* node, Frame& frame);

private:
  friend class GoIrStaticData;
  friend class GoIrStubs;

  // Setting up the memory (GoIrStaticData.cpp).
  void PlaceStatics(const std::vector<PaSymbol*>& data, const std::vector<GoIrCluster>& clusters);
  // Places one more static object and fills it from its initializer.
  uint32_t PlaceStatic(PaSymbol* symbol);
  // Statements and calls.
  using Arguments = std::vector<std::pair<uint64_t, PaType*>>;
  uint64_t Call(GoFunctionImpl& function, const Arguments& arguments);
  void Execute(GoRootCvm* first, Frame& frame);
  uint64_t CallNode(GoCallCvm* call, Frame& frame);
  // The C library's output routines (GoIrStubs.cpp); any other routine the unit does not
  // define stops the run.
  uint64_t CallExternal(PaSymbol* callee, GoCallCvm* call, const std::vector<GoExprCvm*>& nodes,
                        const Arguments& arguments);
  uint64_t StatementExpression(GoExprCvm* node, Frame& frame);

  // Expressions (GoIrEvaluate.cpp).
  uint64_t Access(GoIndExprCvm* node, Frame& frame);
  uint64_t BitAccess(GoIndExprCvm* node, Frame& frame);
  uint64_t Assign(int32_t kind, GoIndExprCvm* node, uint64_t old, Frame& frame);
  uint64_t VariableAddress(const GoExprCvm* node, Frame& frame);
  // The frame's object of an automatic variable or temporary, made on first use.
  uint64_t LocalAddress(const GoVar* variable, Frame& frame);
  uint64_t Read(uint32_t address, PaType* type, const GoExprCvm* node);
  void Write(uint32_t address, PaType* type, uint64_t value, const GoExprCvm* node);
  void NoteVolatile(const char* what, uint32_t address, PaType* type, uint64_t value);
  // A pointer's value as the object it points into (or just past) and the offset.
  std::string PointerText(uint64_t value) const;
  // An aggregate value: a copy of the bytes at `address` in the node's own buffer, whose
  // address stands for the value until the node is evaluated again.
  uint64_t AggregateValue(const GoExprCvm* node, uint32_t address, uint32_t size);
  // The same for a structure that comes as a scalar of its size: its bytes in the node's buffer.
  uint64_t ScalarAggregate(const GoExprCvm* node, uint64_t value, PaType* type);
  void CopyBytes(uint32_t to, uint32_t from, uint32_t size, const GoExprCvm* node);

  uint32_t FunctionAddress(PaSymbol* function);
  PaSymbol* FunctionAt(uint64_t address) const;
  const GoIrType& TypeOf(PaType* type);
  void Tick();

  [[noreturn]] void Stop(GoIrRunResult::Status status, const std::string& what, const GoExprCvm* node,
                         bool outsideTheUnit = false) const;
  // An access that meets no object: the unit's own fault, unless the node's address is a fixed
  // one the program wrote (a device register, say), which lies outside the unit.
  [[noreturn]] void StopOutside(const std::string& what, const GoExprCvm* node) const;
  // Whether an address is a nonzero constant, stepped or converted: a null pointer's members
  // are no fixed address.
  static bool IsFixedAddress(const GoExprCvm* address);

  GoIrMemory memory_;
  // Looked up only.
  std::unordered_map<const PaSymbol*, GoFunctionImpl*> functions_;
  std::unordered_map<const PaSymbol*, uint32_t> statics_;
  std::unordered_map<const PaSymbol*, uint32_t> functionAddresses_;
  std::map<uint32_t, PaSymbol*> functionsByAddress_;
  std::unordered_map<PaType*, GoIrType> types_;
  std::unordered_map<const GoExprCvm*, uint32_t> aggregates_;
  GoIrRunResult result_;
  // Why the static data could not be set up, when it could not: every run stops so at once.
  GoIrRunResult unplaced_;
  uint64_t budget_ = 0;
  int32_t depth_ = 0;
  std::vector<Frame*> frames_;
};

// The register allocator as the STM8 rule routines reach it: the allocation pass makes nodes
// and states definitions, uses, preferences and costs; the code-generation pass takes the
// registers back in creation order. The routines call the installed allocator: by default the
// code generator's own (`_C01` routines); tests install a recording one.
#pragma once

#include <cstdint>

namespace C01 {
struct reg_node;
}

class BeCvm;
class TaOp;

class TaRuleRegal {
public:
  virtual ~TaRuleRegal() = default;

  virtual C01::reg_node* NewRegvar(int32_t cls, bool activate) = 0;
  virtual C01::reg_node* NewRegvarValue(int32_t cls, bool activate, int64_t benefit) = 0;
  // With a null source the destination is only clobbered.
  virtual void Defines(C01::reg_node* destination, C01::reg_node* source, int64_t weight) = 0;
  virtual void Activate(C01::reg_node* vertex) = 0;
  // A null list releases nothing.
  virtual void Release(C01::reg_node* list) = 0;
  // The two may never share a register.
  virtual void Interferes(C01::reg_node* a, C01::reg_node* b) = 0;
  virtual void AddPref(C01::reg_node* vertex, int32_t cls, int64_t weight) = 0;
  virtual void AddCost(C01::reg_node* vertex, int64_t weight) = 0;
  // The node's low part (a register's low half; a reference to a reference goes one level
  // further down); a definition from it lets the allocator give the result that very part.
  virtual C01::reg_node* Ref(C01::reg_node* node) = 0;
  // The next register of the creation queue (-1: the node got none).
  virtual int32_t GetNextReg() = 0;
  // The register of a register variable's node.
  virtual int32_t GetRegvar(const C01::reg_node* vertex) = 0;
  // Lists of nodes: a call's argument registers, joined; the registers a call destroys, marked
  // as such, and in code generation taken back before the call is emitted.
  virtual C01::reg_node* Cons(C01::reg_node* a, C01::reg_node* b) = 0;
  virtual C01::reg_node* DynamicRegsList(const BeCvm& call) = 0;
  virtual void Dynamic(C01::reg_node* list) = 0;
  virtual void GetDynamicRegs(const BeCvm& call) = 0;
  // The register class an argument node travels in.
  virtual int32_t GetDynamicRegisterClass(const BeCvm& argument, int32_t n) = 0;

  static TaRuleRegal& Current();
  // Null installs the default again.
  static void Install(TaRuleRegal* regal);
};

// The next register of the creation queue as an operand, for a node the rule must get (the
// routine named stops when it got none); and the turns of nodes the code does not name.
TaOp* TaNextRegister(const char* routine);
void TaSkipRegisters(int count, const char* routine);
// A result the rule makes a copy of `source` and then changes in place: made live once the
// source has ended here, if it does, so that the two may share the register; a source that lives
// on keeps its own. The source is released.
C01::reg_node* TaChangedCopy(int32_t cls, C01::reg_node* source, int64_t weight);

// What the rule routines read from their selection records: in allocation the children hold
// allocator nodes, in code generation operands; a record made for a tree node holds the node.
#pragma once

#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/model/TaOp.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <string>

namespace C01 {
struct reg_node;
}

inline CgSelectionRecord* TaRecord(void* record) { return static_cast<CgSelectionRecord*>(record); }
inline const BeCvm& TaTreeNode(void* input) { return *static_cast<const BeCvm*>(TaRecord(input)->value); }
inline CgSelectionRecord* TaChild(void* input, bool second) {
  return second ? TaRecord(input)->second : TaRecord(input)->first;
}
// The allocator node of a child; null for a child without a register (or none).
inline C01::reg_node* TaChildNode(void* input, bool second = false) {
  CgSelectionRecord* child = TaChild(input, second);
  return child ? static_cast<C01::reg_node*>(child->value) : nullptr;
}
// The operand of a child; the routine named stops when there is none.
inline const TaOp& TaChildOperand(void* input, bool second, const char* routine) {
  CgSelectionRecord* child = TaChild(input, second);
  if (!child || !child->value) FatalGeneralError((std::string(routine) + ": an operand without a value").c_str());
  return *static_cast<const TaOp*>(child->value);
}
// A child that is a pattern shape of its own (a widening, a frame read): its record keeps the
// operand below as its first child.
inline void* TaPatternChild(void* input, bool second, const char* routine) {
  CgSelectionRecord* child = TaChild(input, second);
  if (!child || !child->first) FatalGeneralError((std::string(routine) + ": no operand below the pattern").c_str());
  return child;
}
// The operand a chain rule derives from: the record its inner derivation made holds it as its
// own value (its children are the tree node's, not the operand's).
inline const TaOp& TaDerivedOperand(void* input, const char* routine) {
  if (!TaRecord(input)->value) FatalGeneralError((std::string(routine) + ": an operand without a value").c_str());
  return *static_cast<const TaOp*>(TaRecord(input)->value);
}
// The memory node's first attribute word says whether the access is volatile.
inline bool TaIsVolatileAccess(const BeCvm& node) {
  BeCvmAttributes attributes;
  node.PrimaryAttributes(attributes, true);
  return attributes.isVolatile != 0;
}
// A memory operand's record is the load's own: the load node over the address record. The
// address's allocator node (null when none), its operand, and whether the load is volatile.
inline C01::reg_node* TaMemoryAddressNode(void* input, bool second) {
  CgSelectionRecord* load = TaChild(input, second);
  return load && load->first ? static_cast<C01::reg_node*>(load->first->value) : nullptr;
}
inline const TaOp& TaMemoryAddress(void* input, bool second, const char* routine) {
  CgSelectionRecord* load = TaChild(input, second);
  if (!load || !load->first || !load->first->value) FatalGeneralError((std::string(routine) + ": no address").c_str());
  return *static_cast<const TaOp*>(load->first->value);
}
inline bool TaMemoryIsVolatile(void* input, bool second) {
  return TaIsVolatileAccess(*static_cast<const BeCvm*>(TaChild(input, second)->value));
}
// Byte k of a long, 0 the most significant: a register's through its parts, an immediate's by
// its value.
inline TaOp TaLongByte(const TaOp& value, uint32_t k) {
  const TaOp word = k < 2 ? value.High() : value.Low();
  return k % 2 == 0 ? word.High() : word.Low();
}
// A 16-bit pointer kept at a constant address, from the record of the pattern's read of it: the
// operand [address.w], the address as wide as `bits` (8 for a short pointer).
inline TaOp TaPointerKeptAt(const CgSelectionRecord* read, uint32_t bits, const char* routine) {
  if (!read || !read->first || !read->first->value) FatalGeneralError((std::string(routine) + ": no pointer address").c_str());
  const TaOp& at = *static_cast<const TaOp*>(read->first->value);
  return TaOp::MakeInd(16, at.SetMinimumImmSize(bits), TaIsVolatileAccess(*static_cast<const BeCvm*>(read->value)));
}

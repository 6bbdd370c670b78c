// The register allocation's visit of an inline assembler statement: which registers the
// statement clobbers, defines and uses, told to the allocator operand by operand through the
// allocator nodes of the operands' temporaries.
#pragma once

#include <cstdint>

class CgAsmCvm;

namespace C01 {
struct reg_node;
}

// Drives the visit over the statement's operands (nothing for a statement without
// information); `statementNode` is the statement's own allocator node, null for none.
void CgRunAsmRegalPhase(CgAsmCvm& statement, C01::reg_node* statementNode);
// The allocator node of the operand's temporary; false when it has none.
bool CgOperandAllocatorNode(const CgAsmCvm& statement, int32_t operand, C01::reg_node*& node);

// Which variables' addresses escape the accesses that name them: the use flags each data-flow
// computation gives the function's variables from its statements, before the alias
// classification reads them.
#pragma once

class GoBasicBlock;
class GoVarAddrCvm;
class GoVarTab;
class PaType;

// Whether the address, through conversions and additions, only serves as the address of a
// direct access (or of an assembly output, or is a statement's whole value).
bool GoIsAccessBase(const GoVarAddrCvm& address);

// Whether a pointer converted from `from` to `to` still reaches only objects the type-based
// answers allow: to an array's element, to bytes, between functions, to the same or void, or to
// an integer of the size and pointer-ness of what it pointed to.
bool GoIsTypeSafePointerCast(PaType* from, PaType* to);

// Sets both use flags of every variable without static storage to whether its address (or the
// address of a part of it) escapes anywhere in the blocks chained from `first`. An address
// handed to any call escapes, whatever the callee is called: the callee may keep or return it.
// Static objects keep the flags their symbols give: other units may hold their address.
// Answers false when a pointer conversion makes the type-based alias answers unsafe.
bool GoSummarizeVariableUse(const GoBasicBlock* first, GoVarTab& table);

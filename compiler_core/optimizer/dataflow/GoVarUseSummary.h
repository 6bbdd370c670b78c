// Which variables' addresses escape the accesses that name them: the use flags each data-flow
// computation gives the function's variables from its statements, before the alias
// classification reads them.
#pragma once

class GoBasicBlock;
class GoVarAddrCvm;
class GoVarTab;

// Whether the address, through conversions and additions, only serves as the address of a
// direct access (or of an assembly output, or is a statement's whole value).
bool GoIsAccessBase(const GoVarAddrCvm& address);

// Sets both use flags of every variable without static storage to whether its address (or the
// address of a part of it) escapes anywhere in the blocks chained from `first`. An address
// handed to any call escapes, whatever the callee is called: the callee may keep or return it.
// Static objects keep the flags their symbols give: other units may hold their address.
void GoSummarizeVariableUse(const GoBasicBlock* first, GoVarTab& table);

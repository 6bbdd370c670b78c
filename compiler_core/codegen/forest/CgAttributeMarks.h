// Whether code generation consumed the attributes (volatile among them) of every memory
// access: the marks are cleared before a pass and checked after the code pass, so that no
// access silently loses its attributes.
#pragma once

class CgFlowGraph;

// On every long argument, memory access and block move of every root.
void CgClearAttributeMarks(CgFlowGraph& blocks);
// Over the enabled roots: an access whose attributes were not consumed ends the run.
void CgCheckAttributeMarks(CgFlowGraph& blocks);

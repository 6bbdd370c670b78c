// The module's debug-information step, run once the module passes have shared code between
// functions: it removes call-point pairs with no call between them and the sync nodes no
// outline reaches, and keeps the outline information of shared code consistent.
#pragma once

#include <cstddef>

class EbkGraph;
class EbkGraphOrder;

void ModuleDebugInfo(EbkGraphOrder& order);

// Removes each call point whose return point of the same outline follows before any call;
// answers how many pairs went.
size_t RemoveEmptyCallPointPairs(EbkGraph& graph);

// Whether the graph takes part in code shared between functions: a subroutine or tail graph,
// a branch into another graph, an outline point, or a fall-through into the next graph.
bool SharesCode(EbkGraph& graph);

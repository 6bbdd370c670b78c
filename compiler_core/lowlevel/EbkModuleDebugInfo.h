// The module's debug-information step, run once the module passes have shared code between
// functions: it removes call-point pairs with no call between them and the sync nodes no
// outline reaches, and keeps the outline information of shared code consistent.
#pragma once

#include <cstddef>

class EbkGraph;
class EbkGraphOrder;

// Answers how many times the outline update solved a graph.
size_t ModuleDebugInfo(EbkGraphOrder& order);

// Removes each call point whose return point of the same outline follows before any call;
// answers how many pairs went.
size_t RemoveEmptyCallPointPairs(EbkGraph& graph);

// Writing graphs to the output: whether a graph's code runs on into the next graph of its
// group, and the jump tables placed outside the code, written after the graphs. The graph's
// own write-out is EbkGraph::GenerateCode.
#pragma once

#include <cstdint>
#include <vector>

class EbkGraph;
class GeIndexMap;
class EbkHandler;
class EbkSwitchNode;

// Whether the graph's code runs on into the next graph of its group; the last graph of a
// group never does.
bool GraphFallsThrough(EbkGraph& graph);

// The outside tables of the switch nodes, in order; in a per-graph batch every table but the
// last is written so that the next one follows it directly.
void EmitOutsideTables(EbkHandler& handler, bool perGraphBatch, const std::vector<EbkSwitchNode*>& nodes);
void EmitOutsideTable(EbkHandler& handler, EbkSwitchNode& node, bool notLast);

// The depths of the stacks as the output block's frame sizes (0xFFFFFFFF: none known).
std::vector<uint32_t> EbkFrameSizes(const GeIndexMap& depths);

// Small services over the graphs of a group or of the module that the module passes share:
// the destination of a branch or call within a group, graph look-ups, the reset of the spans
// of branches that leave their graph, and the replacement of a label in every graph.
#pragma once

#include <vector>

class EbkCodeNode;
class EbkGraph;
class EbkGraphOrder;
class EbkLabel;
class PaSymbol;
struct EbkGraphGroup;

// The destination of the node's branch or call when the group holds it: a function's entry
// of a function graph of the group, or a label of a graph of the node's own function; null
// otherwise.
EbkLabel* CallDestinationLabel(const EbkCodeNode& node, const EbkGraphGroup& group);
// The graph that holds the label, or the function graph of the group it is the entry of.
EbkGraph* FindGraphByLabel(const EbkGraphGroup& group, const EbkLabel* label);
EbkGraph* FindGraphByFunction(const EbkGraphGroup& group, const PaSymbol* function);
// Branches and calls that leave their graph get their longest span.
void ResetJumpSizes(const EbkGraphGroup& group);
// Every branch leaving its graph, call with an exception destination, exception switch and
// backtrace return point that names one of the old labels names the new one.
void ReplaceLabelEverywhere(const EbkGraphOrder& order, const std::vector<EbkLabel*>& oldLabels, EbkLabel* label);

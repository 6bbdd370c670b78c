// Small questions the branch clean-up asks of nodes: where a branch goes, whether it goes to
// the label right after it, whether an unconditional-jump chain runs in a circle, and the
// return-point records of label nodes.
#pragma once

#include "compiler_core/lowlevel/EbkBacktraceRow.h"

#include <set>

class EbkCodeNode;
class EbkLabel;
class EbkLabelNode;
class EbkNode;
class EbkObjectNode;

// The label node of the branch's destination when the label is placed; null otherwise.
EbkLabelNode* EbkDestinationNode(const EbkCodeNode& branch);
// The label node after a plain branch when it is the branch's destination; null otherwise.
EbkLabelNode* EbkBranchToNextLabel(const EbkCodeNode& branch);
// Whether the object node names the label as a branch or exception destination.
bool EbkNamesLabel(const EbkObjectNode& node, const EbkLabel* label);
// Whether following labels and unconditional jumps from the label node comes back to it:
// threading a branch into such a chain would never end.
bool EbkJumpChainReturns(EbkLabelNode& start);

using EbkReturnPointSet = std::set<EbkBacktraceRow*, EbkBacktraceRowOrder>;
// The label node's records lose every record whose order number is among `records`.
void EbkMergeReturnPointsInto(EbkLabelNode& label, const EbkReturnPointSet& records);
// The same for every kept label node from `from` to the end of its graph.
void EbkMergeReturnPointsIntoKeptLabels(EbkNode* from, const EbkReturnPointSet& records);
// Of the records without a backtrace return point that share a parent, the first stays; the
// others leave this label node and every kept label node after it.
void EbkDeduplicateReturnPoints(EbkLabelNode& label);

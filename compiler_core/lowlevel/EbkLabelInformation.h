// What follows a kept label that only forwards to another graph when the clean-up folds it
// into the jump after it: the jumps of the module that enter it, and the move of its
// return-point records and of every reference to it to the jump's destination.
#pragma once

#include "compiler_core/lowlevel/EbkCleanUpQueries.h"

#include <vector>

class EbkCodeNode;
class EbkGraph;
class EbkGraphOrder;
class EbkLabelNode;

// The code nodes of the module that leave their graph for the label node, in module order.
std::vector<EbkCodeNode*> EbkCollectModuleJumpsTo(const EbkLabelNode& label, const EbkGraphOrder& order);
// One of them is code nothing reaches in a subroutine piece.
bool EbkIsTargetOfPieceJump(const EbkLabelNode& label, const EbkGraphOrder& order);
// The outline part of the fold: regions and outline points between the label and the jump, and
// outlines still shared with the entries that jump to the label.
void EbkMoveLabelOutlines(EbkLabelNode& label, EbkCodeNode& jump, const EbkGraphOrder& order);
// Moves the label's outline information, records and references to the destination of `jump`, which leaves the graph
// right after it; answers the records that now belong to the destination instead. A label
// first in its graph that the graph before it in `graphs` runs into gets a copy of the jump
// there.
EbkReturnPointSet EbkMoveLabelInformation(EbkLabelNode& label, EbkCodeNode& jump, const EbkGraphOrder& order,
                                          const std::vector<EbkGraph*>& graphs);

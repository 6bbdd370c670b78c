// The few operations through which the context tracker reads and changes the code graph:
// comments around the blocks, removal of a node with what belongs to it (its case table, the
// sync nodes that mark its call and return), the case table after a switch instruction.
#pragma once

#include <cstdint>
#include <string>

class EbkGraph;
class EbkInstruction;
class EbkLabel;
class EbkNode;
class EbkObjectNode;

namespace EctEbkInterface {

EbkNode* InsertComment(EbkGraph& graph, EbkNode* node, const std::string& text, bool before);
// Before `node`, or after it with `after`.
EbkNode* InsertInstruction(EbkGraph& graph, EbkNode* node, EbkInstruction* instruction, bool after);
// A label node of `label` before `node`.
EbkNode* InsertLabel(EbkGraph& graph, EbkNode* node, EbkLabel* label);
// With `withSwitch` the case table after the node goes too (a pad before it as well); with
// `withSyncs` the call-marking sync nodes right before it and the return-marking ones right
// after it.
void RemoveNode(EbkGraph& graph, EbkNode* node, bool withSyncs, bool withSwitch);
// The next object node that is not a pad node.
EbkObjectNode* NextObjectNode(const EbkNode& node);
// The case table after the node: its entry count and entries (a switch node's, else an
// exception switch node's).
bool FollowingSwitch(const EbkNode& node);
uint32_t SwitchCaseCount(const EbkNode& node);
EbkLabel* SwitchCase(const EbkNode& node, uint32_t index);
// The label node's label carries the keep flag 0x20.
bool IsKeptLabel(const EbkNode& node);
bool IsSyncMarkingCall(const EbkNode& node);
bool IsSyncMarkingReturn(const EbkNode& node);

}  // namespace EctEbkInterface

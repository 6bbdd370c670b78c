// The record the rule actions of one derivation work on: the records of the node's children and
// a value (a tree node, an allocator node, an operand or a condition, by phase and rule); and
// the six copies between an input record and an output record that a derivation step makes
// after its action (its value propagation).
#pragma once

struct CgSelectionRecord {
  CgSelectionRecord* first;
  CgSelectionRecord* second;
  void* value;
};

// Each takes (input record, output record) as the table's value-propagation entries do.
namespace CgValuePropagation {
// output value = input value.
void Value(void* input, void* output);
// output value = the input's first child's value.
void FirstChildValue(void* input, void* output);
// output = the whole input record.
void Record(void* input, void* output);
// output value = input value, children swapped.
void SwappedChildren(void* input, void* output);
// output value = input value, first child = the input's first child.
void ValueAndFirstChild(void* input, void* output);
// output value = the value four first-child levels below the input.
void FourthFirstChildValue(void* input, void* output);
}  // namespace CgValuePropagation

// One rule action of the STM8 selection table run by hand: its emission under an allocator that
// answers the registers given, in order, with the operands given as its first and second
// records and a stand-in for the tree node (a non-volatile access with a label of its own).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TaProbeActionRequest {
  int32_t action = -1;
  // "A", "?w0": registers; "#BITS:VALUE": an immediate; "fp+N": a frame address.
  std::vector<std::string> operands;
  // Register names the allocator gives, in creation order; "-" leaves a node without one.
  std::vector<std::string> registers;
};

class OgOutput;

// Emits the action into the current sink (the node's label is named "target" in `output`);
// false, with a message on stderr, for a request the probe cannot read.
bool TaProbeAction(const TaProbeActionRequest& request, OgOutput& output);

// The code in front of a chosen cross-call sequence that some of its occurrences share: a
// backward tree of what precedes each occurrence chooses the prelude that saves the most bytes,
// and each occurrence joins the chain of the prelude depth it matches. All occurrences of a
// chain call the subroutine at one entry: the deepest at its start, the others further in.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

class EbkCodeNode;
class EbkCrossCallHandler;
class EbkNode;

class EbkCrossCallPrelude {
public:
  // Occurrences by the number of prelude instructions they share, in the order given.
  using Chains = std::map<uint32_t, std::vector<EbkNode*>>;

  // `starts` are the occurrences of a sequence, `ends` their last nodes; none overlaps another.
  static Chains Find(EbkCrossCallHandler& handler, const std::vector<EbkNode*>& starts,
                     const std::vector<EbkNode*>& ends);
};

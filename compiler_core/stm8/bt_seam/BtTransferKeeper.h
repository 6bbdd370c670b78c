// Where the transfer lists of emitted code go, with the code node each belongs to, until the
// code nodes' attached sets hold transfer tables; the keeper is installed by whoever reads
// the lists.
#pragma once

#include <cstdint>

class EbkNode;
class BtTransferList;

class BtTransferKeeper {
public:
  virtual ~BtTransferKeeper() = default;
  virtual void Keep(const EbkNode& node, uint32_t index, const BtTransferList& list) = 0;

  static void Install(BtTransferKeeper* keeper);
  // Null when none is installed.
  static BtTransferKeeper* Installed();
};

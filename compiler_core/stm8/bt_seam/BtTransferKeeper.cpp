// The installed keeper of the transfer lists of emitted code.
#include "compiler_core/stm8/bt_seam/BtTransferKeeper.h"

namespace {

BtTransferKeeper* installedKeeper = nullptr;

}  // namespace

void BtTransferKeeper::Install(BtTransferKeeper* keeper) { installedKeeper = keeper; }
BtTransferKeeper* BtTransferKeeper::Installed() { return installedKeeper; }

// A batch of the differential cases run on the peer simulator sstm8 and on the simulator
// core from one image: each case is a prologue that sets the registers, the virtual
// registers and the pointer at 0x40, then its instruction and a BREAK. Both simulators run
// every case from its first byte, and the registers and RAM each leaves are compared.
#pragma once

#include "tests/tools/stm8/emitprobe/TaValueEffectsDiff.h"

#include <string>
#include <vector>

// The disagreements of the batch, each naming its case; a failed run of sstm8 or an answer
// it cannot read is one too. RAM starts as the first case's memory.
std::vector<std::string> TaComparePeerBatch(const std::vector<TaDiffCase>& cases, const std::string& sstm8,
                                            size_t maxReported = 20);

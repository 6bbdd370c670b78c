// The convention an outline thread's rows are stored under: outlined code is described from
// where its run ends, so a frame that the code leaves grown or shrunk has its CFA moved by
// that amount from the thread's own entry rule.
#pragma once

#include "compiler_core/debuginfo/BtCallingConvention.h"

#include <memory>

class BtCellPool;
class EbkBtThread;
class EbkNode;

std::unique_ptr<BtCallingConvention> BtDeriveOutlineConvention(const EbkNode& start, const EbkBtThread& thread,
                                                               const BtCallingConvention& own, BtCellPool& pool);

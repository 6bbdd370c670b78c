// Gives the transfer lists attached while code was made, which hold for any thread, to the
// threads that run through the code.
#pragma once

#include "compiler_core/debuginfo/BtTransferTable.h"

class EbkBtThread;
class EbkGraph;

// Every default entry of the graph's code becomes each thread's.
void BtSpreadThreads(EbkGraph& graph, const BtTransferTable::ThreadSet& threads);
// A graph that one thread runs through.
void BtSpreadThreads(EbkGraph& graph, const EbkBtThread& thread);

// Gives the transfer lists attached while code was made, which hold for any thread, to the
// threads that run through the code.
#pragma once

class EbkBtThread;
class EbkGraph;

// A graph that one thread runs through: every default entry becomes that thread's.
void BtSpreadThreads(EbkGraph& graph, const EbkBtThread& thread);

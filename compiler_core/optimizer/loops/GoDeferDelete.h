// Nodes the loop optimizer took out of the IR while other objects of the same run may still
// point into them: they wait in one process-wide queue until the run ends.
#pragma once

class GoCvm;

// Queues the node (null is ignored); it is deleted by the next GoDeleteDeferred.
void GoDeferDelete(GoCvm* node);
// Deletes every queued node in queue order and empties the queue.
void GoDeleteDeferred();
// How many nodes wait.
int GoDeferredCount();

// The timeline views' interface: its type information lives in this library, so a host finds
// a view of a loaded driver by it.
#include "platform/orvikcore/IfTimelineView.h"

IfTimelineView::~IfTimelineView() = default;

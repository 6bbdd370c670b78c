// The driver's end of the timeline service: its provider, which has the Eclipse
// front-end module make the service on the kernel's first request, the lookup among the
// kernel's services, and the answers to the front end's requests (the channels of the
// registry by their handles).
#pragma once

#include "driver/protocol/frontend/DfTimeline.h"

// Makes the provider on the first call and has the kernel collect the services anew.
void EnsureTimelineServiceProvider();
// The first kernel service with the type id, when it is the timeline service this
// driver's provider made; false otherwise.
bool FindTimelineService(DfTimelineService*& out, const char* id);
// The timeline service under its own id, or null.
DfTimelineService* TimelineService();
// The requests' answers in the driver.
DfTimelineHandlers& TimelineHandlers();

// The timeline window as drivers register it: which kinds of stripe the window may show,
// and the window's dockable factory, made once, under the kind "TIMELINE". The window
// itself (its stripes, graphs and their data) is not in this library: asking the factory
// for one stops loudly.
#pragma once

#include <array>

// Switches of the five stripe kinds, in the timeline's order.
using DbuTimelineStripes = std::array<bool, 5>;

// Records the stripe kinds a driver enables and makes sure the window's factory exists.
void RegisterTimelineWindow(const DbuTimelineStripes& stripes);
// The stripe kinds last registered; all off before any registration.
DbuTimelineStripes RegisteredTimelineStripes();

// The timeline window as drivers register it: which kinds of stripe the cycle timeline
// offers, and the window's dockable factory, made once, under the kind "TIMELINE", which
// makes the cycle timeline's view.
#pragma once

#include <array>

// Switches of the five stripe kinds: data, interrupts, call stack, power, events.
using DbuTimelineStripes = std::array<bool, 5>;

// Empties the cycle timeline's kinds, then, when any switch is on, registers the kinds
// switched on and makes sure the window's factory exists. Kinds whose stripe is not built
// register nothing.
void RegisterTimelineStripes(const DbuTimelineStripes& stripes);
// The switches last registered; all off before any registration.
DbuTimelineStripes RegisteredTimelineStripes();
// Whether a registration made the window's factory.
bool HasTimelineWindowFactory();

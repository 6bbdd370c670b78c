// The relay step of a group's inter-jump step: long jumps of the group to one destination
// share one long jump in a relay placed among them.
#pragma once

class EbkHandler;
struct EbkGraphGroup;

// False at once without the module's relay bit (STM8 never sets it); else the step ran.
bool EbkRelayModule(EbkHandler& handler, EbkGraphGroup& group);

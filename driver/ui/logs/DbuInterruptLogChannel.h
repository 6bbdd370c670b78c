// The interrupt log's timeline channels, "interruptLog.<n>" per interrupt, announced
// (anew after each download) in the Eclipse mode.
#pragma once

#include "driver/ui/logs/DbuInterruptLogKeeper.h"
#include "driver/ui/logs/DbuLogChannel.h"

#include <string>

using DbuTimelineInterruptLogChannel =
    DbuLogChannel<DbuInterruptLogKeeper, InterruptLogKeeperSlot, DbuTimelineLog::Interrupt>;

// "{timeStamp,address,id,flag,level}".
void AppendTimelineRecord(std::string& text, const DbuInterruptLog& record);
// Replaces any channel of the interrupt.
void CreateInterruptLogChannel(int32_t id, const std::wstring& descriptor);
void RemoveInterruptLogChannel(int32_t id);
// In the Eclipse mode, the interrupt's channel with its name and the driver's value.
void PublishInterruptDescriptor(uint32_t n, const IdText& name);

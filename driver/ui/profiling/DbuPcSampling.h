// PC sampling ("Sampling", profiling source 3): batches of program-counter samples that a
// driver delivers from any thread, counted per range of the range table, and per address
// for instruction counting, by the "Sampling profiling worker" while the "PC_SAMPLING"
// feature is active; the most recent 1,000,000 samples are kept. Without the feature
// there is no worker and delivered samples are dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct PcSample {
  uint64_t time = 0;  // target cycles
  uint32_t pc = 0;
};
using PcSampleBatch = std::shared_ptr<const std::vector<PcSample>>;

// Makes the "PC_SAMPLING" feature and the profiling source's client once; later calls
// do nothing. From the GUI thread, when a driver announces samples.
void MakePcSamplingFeature();
// The module's end: the worker told to stop and joined, the feature gone.
void ShutdownPcSampling();

bool SwitchSamplingSource(bool on);
bool IsSamplingSourceActive();
// From the driver's thread; an empty batch is nothing.
void PushPcSamples(std::vector<PcSample> samples);
// Source 3's clear: the queued batches are dropped and the figures start again.
void ClearSampling();
// Kernel event 2: once the queued batches are counted, the kept samples go.
void WaitForSamplesAndClear();
// The samples counted of those delivered since the worker was last idle; (0, 0) idle.
void GetSamplingProgress(int32_t& done, int32_t& total);
// How many samples are kept for replay.
uint64_t KeptSampleCount();

// The time-interval mode: the figures of the kept samples with from <= time < to shown
// instead of the full result, which comes back on leaving; a left interval may be kept
// and shown again without a replay. New samples and switching the source off forget
// both. Entering again while an interval is shown counts the new interval afresh.
void ProfileSamplingInterval(uint64_t from, uint64_t to, const std::string& label);
void LeaveInterval(bool keep);
void ReenterInterval();
void DropInterval();
bool IsIntervalMode();
bool IsIntervalKept();
// The interval's label while one is shown or kept, else empty.
std::string GetIntervalLabel();

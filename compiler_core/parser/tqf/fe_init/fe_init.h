/* The front end's entry for one compilation and the start-up and shut-down sequence around
   it: the order in which the modules initialise, the hand-over to the back end, the phase
   times, and the table of operator spellings. */
#pragma once

#include "compiler_core/util/GePhaseTimer.h"

#include <cstdint>
#include <cstdio>
#include <memory>

/* The back-end entry that the compiler's main object installs. */
using back_end_entry_routine = void (*)();
extern back_end_entry_routine back_end_callback;
/* The "Parser" phase timer the main object started; ended and discarded before the back end
   runs. */
extern std::unique_ptr<GePhaseTimer> parser_phase_timer;

inline constexpr int32_t opname_kind_count = 46;
/* The spelling of each operator kind of operator functions; kind 0 stays empty. */
extern const char* opname_names[opname_kind_count];

/* The compilation time text, as the C library's date-and-time text. */
inline constexpr size_t compilation_time_text_size = 128;
extern char compilation_time_text[compilation_time_text_size];

/* Checks the adapter's ABI mode and runs one compilation; answers 0. */
int check_abi_and_run_front_end();
void front_end_main();
void run_back_end_callback();
void fe_pre_init();
void fe_one_time_init();
void fe_init_for_compilation();
void fe_init_for_translation_unit();
void open_primary_source(bool before_pch);
void start_primary_source();
void initialize_opname_kinds();

/* A phase time sample: processor milliseconds and wall-clock seconds. */
struct phase_sample {
  uint32_t cpu_milliseconds;
  uint32_t wall_seconds;
};

phase_sample take_phase_sample();
void print_phase_time(const char* name, const phase_sample& start, const phase_sample& end);
/* The end of a compilation after the translation units: the phase times, the back end
   (unless skipped) and the release of all front-end memory. */
void finish_front_end(const phase_sample& total_start, const phase_sample& front_end_start);

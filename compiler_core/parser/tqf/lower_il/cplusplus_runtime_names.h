/* The run-time routines lowered C++ code can call, under the names the lowering declares them
   by: an "__aeabi_" name before the target's prefix takes the place of those eight characters,
   a routine of a per-memory family before another memory's keyword goes in front. This list is
   the interface a run-time library provides; cplusplus-runtime-routines.md gives each routine's
   C prototype, and a test keeps the two the same. */
#pragma once

#include <cstdint>

enum cplusplus_runtime_routine : uint8_t {
  crr_cxa_atexit,
  crr_aeabi_atexit,
  crr_guard_acquire,
  crr_guard_release,
  crr_guard_abort,
  crr_pure_virtual,
  crr_deleted_virtual,
  crr_dynamic_cast,
  crr_bad_cast,
  crr_get_typeid,
  crr_allocate_exception,
  crr_throw,
  crr_rethrow,
  crr_unwind_control_block,
  crr_begin_catch,
  crr_get_exception_ptr,
  crr_end_catch,
  crr_vec_ctor_nocookie_nodtor,
  crr_vec_ctor_cookie_nodtor,
  crr_cxa_vec_ctor,
  crr_vec_cctor_nocookie_nodtor,
  crr_cxa_vec_cctor,
  crr_vec_dtor,
  crr_vec_dtor_cookie,
  crr_vec_new_cookie_noctor,
  crr_vec_new_nocookie,
  crr_vec_new_cookie_nodtor,
  crr_vec_new_cookie,
  crr_cxa_vec_new2,
  crr_cxa_vec_new3,
  crr_vec_delete,
  crr_vec_delete3,
  crr_vec_delete3_nodtor,
  crr_count
};

inline constexpr const char* cplusplus_runtime_names[crr_count] = {
    "__cxa_atexit",
    "__aeabi_atexit",
    "__cxa_guard_acquire",
    "__cxa_guard_release",
    "__cxa_guard_abort",
    "__cxa_pure_virtual",
    "__cxa_deleted_virtual",
    "__dynamic_cast",
    "__cxa_bad_cast",
    "__zrn_get_typeid",
    "__cxa_allocate_exception",
    "__cxa_throw",
    "__cxa_rethrow",
    "__zrn_unwind_control_block",
    "__cxa_begin_catch",
    "__cxa_get_exception_ptr",
    "__cxa_end_catch",
    "__aeabi_vec_ctor_nocookie_nodtor",
    "__aeabi_vec_ctor_cookie_nodtor",
    "__cxa_vec_ctor",
    "__aeabi_vec_cctor_nocookie_nodtor",
    "__cxa_vec_cctor",
    "__aeabi_vec_dtor",
    "__aeabi_vec_dtor_cookie",
    "__aeabi_vec_new_cookie_noctor",
    "__aeabi_vec_new_nocookie",
    "__aeabi_vec_new_cookie_nodtor",
    "__aeabi_vec_new_cookie",
    "__cxa_vec_new2",
    "__cxa_vec_new3",
    "__aeabi_vec_delete",
    "__aeabi_vec_delete3",
    "__aeabi_vec_delete3_nodtor",
};

inline constexpr const char* crr_name(cplusplus_runtime_routine routine) { return cplusplus_runtime_names[routine]; }

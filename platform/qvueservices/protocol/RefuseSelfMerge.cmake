# Run on each generated message source: the generator checks for a merge of a
# message into itself only in debug builds, and a release build then reads what
# it is overwriting. The check is made a fatal report in every build, with the
# library's own wording. Fails loudly if the generator's text ever changes.
file(READ "${SOURCE}" text)
set(debug_check "GOOGLE_DCHECK_NE(&from, _this);")
string(FIND "${text}" "${debug_check}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${SOURCE}: no self-merge check to make fatal in every build")
endif()
string(REPLACE "${debug_check}"
  "GOOGLE_LOG_IF(FATAL, &from == _this) << \"CHECK failed: (&from) != (this): \";" text "${text}")
file(WRITE "${SOURCE}" "${text}")

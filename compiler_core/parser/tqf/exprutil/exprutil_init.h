/* The expression utilities' one-time set-up, run before the first translation unit. */
#pragma once

void exprutil_one_time_init();

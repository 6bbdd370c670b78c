/* The routines that run the dynamic initializations of a unit's file-scope objects. */
#pragma once

/* One routine per batch while file-scope initializations are pending; none without any. */
void lower_static_init_routines();

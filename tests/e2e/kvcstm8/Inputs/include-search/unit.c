/*
 * Includes headers in quoted and angled form, then declares a variable.
 */
#include "quoted.h"
#include <angled.h>
#include <both.h>
int last;

/*
 * Uses both enumerations of ten.h, one variable each.
 */
#include "ten.h"
enum nine few;
enum ten many;

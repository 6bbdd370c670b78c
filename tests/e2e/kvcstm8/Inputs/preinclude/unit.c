/*
 * Relies on config.h, read beforehand, for `configured` and CONFIG_RATE.
 */
#include "headers/searched.h"
int rate = CONFIG_RATE + FROM_SEARCHED;
int *seen = &configured;

// The run wrapper: runs the main object and turns every way a run can end (normal end, a stop
// by the console, exhausted memory, an escaping exception, a processor fault) into one exit status.
#pragma once

class ErrFun;
class SuMain;

int SuRunMain(int argc, char** argv, SuMain& main);
// The guarded part: the protocol switch on argument 1, the main object's run, and the
// console's two exceptions; a failure report, if any, is left in `report`.
int SuRunGuarded(int argc, char** argv, SuMain& main, ErrFun*& report);

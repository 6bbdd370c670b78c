// The adapter's part in starting the front end for one run: it installs its answers to the
// front end's start-up questions, hands the recorded target description and the parser's
// options over, and completes the description once the front end has made its basic types.
#pragma once

class PaInit;

// Before the front end runs: the front end's early set-up, then the hand-over of `setup`
// (which must be initialized) with its option record.
void PaStartFrontEnd(const PaInit& setup);

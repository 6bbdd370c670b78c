// Puts the built loop transformations into the loop optimizer's table.
#pragma once

void GoInstallLoopTransforms();

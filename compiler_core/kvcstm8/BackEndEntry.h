// The optimizer's entry, called by the front end once per translation unit: the lowered IL
// becomes optimizer IR and goes on to the back end.
#pragma once

void BackEndEntry();

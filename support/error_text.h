#pragma once

#include <string>

// The newest error record of the library as one line: its message and its description,
// whichever are not empty; "unknown error" when nothing was recorded.
std::string LastErrorText();

// Forgets the records made so far, so that the next failure's record is the newest.
void ForgetErrors();

#pragma once

#include <windows.h>

#include "present/ports.h"

// A message box with the question icon whose Yes and No buttons carry the question's own
// texts, in the program's language rather than the system's. True only for Yes.
bool AskQuestion(HWND owner, const c_question& question);

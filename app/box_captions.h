#pragma once

#include "app/app_state.h"

// The captions of the program's two kinds of box, wherever one is asked for.
inline const char* QuestionCaption()
{
    return Lang("Frage", "Question");
}

inline const char* ErrorCaption()
{
    return Lang("Fehler", "Error");
}

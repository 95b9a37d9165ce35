#pragma once

// Marks a function that takes a printf format. MinGW builds use MinGW's own printf (C99
// formats such as %zu, as on Linux), which GCC checks as gnu_printf; its plain printf
// would be checked against the older Microsoft one.
#if defined(__MINGW32__)
#define QM_PRINTF_FORMAT(formatIndex, firstArgument) [[gnu::format(gnu_printf, formatIndex, firstArgument)]]
#else
#define QM_PRINTF_FORMAT(formatIndex, firstArgument) [[gnu::format(printf, formatIndex, firstArgument)]]
#endif

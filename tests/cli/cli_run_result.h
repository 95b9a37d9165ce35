#pragma once

#include <string>

// What a run of the built quillmere-cli gave.
struct c_cliRun {
    int status = -1;  // the exit status; an abort or a hang gives one above 123
    std::string out;
    std::string err;
};

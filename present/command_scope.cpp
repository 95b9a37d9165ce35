#include "present/command_scope.h"

#include "present/ports.h"

c_commandScope::c_commandScope(c_commandTracker& commands) : tracker(commands)
{
    ++tracker.depth;
}

c_commandScope::~c_commandScope()
{
    --tracker.depth;
    if (tracker.depth == 0 && tracker.closePending) {
        tracker.closePending = false;
        tracker.framePort.PostClose();
    }
}

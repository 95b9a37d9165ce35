#pragma once

class c_framePort;

// Commands at work. A window lets repaints and posted events through while a command
// runs; a close request that arrives then is held back and carried out when the outermost
// command has ended.
class c_commandTracker {
public:
    explicit c_commandTracker(c_framePort& frame) : framePort(frame) {}

    bool Running() const { return depth > 0; }
    // The window closes once no command runs any more.
    void CloseWhenDone() { closePending = true; }

private:
    friend class c_commandScope;
    c_framePort& framePort;
    int depth = 0;
    bool closePending = false;
};

// Marks one command (or start-up) at work for as long as it lives.
class c_commandScope {
public:
    explicit c_commandScope(c_commandTracker& commands);
    ~c_commandScope();
    c_commandScope(const c_commandScope&) = delete;
    c_commandScope& operator=(const c_commandScope&) = delete;

private:
    c_commandTracker& tracker;
};

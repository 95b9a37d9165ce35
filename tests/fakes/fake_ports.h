#pragma once

#include "present/main_presenter.h"
#include "present/ports.h"
#include "tests/fakes/fake_dialog_port.h"
#include "tests/fakes/fake_frame_port.h"
#include "tests/fakes/fake_sources_port.h"
#include "tests/fakes/fake_list_port.h"
#include "tests/fakes/fake_tree_port.h"
#include "tests/fakes/fake_window_thread.h"
#include "tests/fakes/port_log.h"

// A whole window made of fakes, for a presenter to be made over; Attach once it exists.
struct c_fakePorts {
    c_windowPorts Ports() { return {thread, frame, list, tree, inspector, dialogs}; }

    void Attach(c_mainPresenter& presenter)
    {
        frame.Attach(presenter);
        list.Attach(presenter.List());
        tree.Attach(presenter);
        inspector.Attach(presenter.Inspector());
        // A window made over the presentation shows the check boxes as they are.
        list.OptionsChanged();
    }

    c_portLog log;
    c_fakeWindowThread thread;
    c_fakeFramePort frame{log};
    c_fakeListPort list{log};
    c_fakeTreePort tree{log};
    c_fakeInspectorPort inspector{log};
    c_fakeDialogPort dialogs{log};
};

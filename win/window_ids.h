#pragma once

// The main window's class and the ids of its controls: the window is made with them, and
// tests find the window and its controls by them.
inline constexpr const wchar_t* kMainWindowClass = L"QuillmereMain";

enum c_controlId : int {
    idTree = 100,
    idCancel,
    idFilter = 1001,
    idCount,
    idList,
    idOptionGroup,
    idGroupingGroup,
    idExtract,
    // The six check boxes follow each other, in the form's order.
    idFirstCheckBox,
};

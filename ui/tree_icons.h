#pragma once

#include <QIcon>

// The style's icons for the kinds of tree nodes.
QIcon DriveIcon();
QIcon FolderIcon(bool open);
// A NIF file, loose or inside an archive.
QIcon NifFileIcon();

/*
 * Fetches the tree's icons from Qt's file icon provider and the application's style, so a
 * QApplication must exist before the calls.
 */
#include "ui/tree_icons.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QStyle>

QIcon DriveIcon()
{
    return QFileIconProvider().icon(QFileIconProvider::Drive);
}

QIcon FolderIcon(bool open)
{
    return QApplication::style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon);
}

QIcon NifFileIcon()
{
    return QFileIconProvider().icon(QFileIconProvider::File);
}

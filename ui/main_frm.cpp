/*
 * Builds the window and carries calls both ways between its widgets and the presenter. The
 * constructor makes the panes first, then the presenter that refers to them, then attaches the
 * panes and creates menus and shortcuts. User input goes out as presenter calls; the presenter
 * calls back through the port overrides. WorkBegun and WorkEnded bracket a piece of work, with
 * ProgressChanged in between. Closing is put to the presenter first, which may refuse it.
 */
#include "ui/main_frm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <algorithm>

#include "app/app_state.h"
#include "present/main_presenter.h"
#include "present/menu_table.h"
#include "ui/inspector_pane.h"
#include "ui/main_tree.h"
#include "ui/main_view.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_window_thread.h"
#include "ui/text_convert.h"
#include "ui/work_progress.h"

namespace {

QKeySequence KeysOf(const c_keyBinding& binding)
{
    // A key used in KeyBindings() must have an entry here: at() throws for one that is missing.
    static const std::map<c_key, Qt::Key> keys = {
        {c_key::a, Qt::Key_A},   {c_key::del, Qt::Key_Delete}, {c_key::escape, Qt::Key_Escape},
        {c_key::f3, Qt::Key_F3}, {c_key::f4, Qt::Key_F4},      {c_key::f5, Qt::Key_F5},
        {c_key::f6, Qt::Key_F6}, {c_key::f7, Qt::Key_F7},      {c_key::enter, Qt::Key_Return},
    };
    return QKeySequence(binding.control ? (Qt::CTRL | keys.at(binding.key)) : QKeyCombination(keys.at(binding.key)));
}

}  // namespace

CmainFrm::CmainFrm()
    : windowThread(std::make_unique<c_qtWindowThread>(*this)), dialogs(std::make_unique<c_qtDialogs>(*this))
{
    setWindowIcon(QIcon(QStringLiteral(":/quillmere.svg")));
    move(c_appState.WindowLeft, c_appState.WindowTop);
    resize(c_appState.WindowWidth, c_appState.WindowHeight);

    statusField = new QLabel(this);
    statusField->setObjectName(QStringLiteral("statusField"));
    statusBar()->addWidget(statusField, 1);
    workBar = new c_workProgressBar(this);
    statusBar()->addPermanentWidget(workBar);

    wndSplitter = new QSplitter(Qt::Horizontal, this);
    treePane = new CmainTree(wndSplitter);
    rightSplitter = new QSplitter(Qt::Vertical, wndSplitter);
    formPane = new CmainView(rightSplitter);
    inspectorPane = new c_inspectorPane(rightSplitter);
    rightSplitter->addWidget(formPane);
    rightSplitter->addWidget(inspectorPane);
    // The inspector keeps its height; the list takes what the window gains.
    rightSplitter->setStretchFactor(0, 1);
    rightSplitter->setStretchFactor(1, 0);
    rightSplitter->setChildrenCollapsible(false);
    inspectorPane->hide();
    wndSplitter->addWidget(treePane);
    wndSplitter->addWidget(rightSplitter);
    // Growing or shrinking the window changes the form, not the tree.
    wndSplitter->setStretchFactor(0, 0);
    wndSplitter->setStretchFactor(1, 1);
    wndSplitter->setChildrenCollapsible(true);
    wndSplitter->setCollapsible(1, false);
    treePane->setMinimumWidth(0);
    // A width of 800 with a splitter of 200 gives 200 and 600. The form gets at least 1 even if
    // the stored splitter is wider than the window.
    wndSplitter->setSizes({c_appState.Splitter, std::max(1, c_appState.WindowWidth - c_appState.Splitter)});
    setCentralWidget(wndSplitter);

    presenter = std::make_unique<c_mainPresenter>(
        c_windowPorts{*windowThread, *this, *formPane, *treePane, *inspectorPane, *dialogs});
    treePane->Attach(*presenter);
    formPane->Attach(*presenter);
    inspectorPane->Attach(presenter->Inspector());
    // A stored height of 0 or less, such as closeEvent reports for a hidden inspector, falls back
    // to the pane's size hint.
    const int inspectorHeight = c_appState.InspectorHeight > 0 ? c_appState.InspectorHeight : inspectorPane->sizeHint().height();
    rightSplitter->setSizes({std::max(1, c_appState.WindowHeight - inspectorHeight), inspectorHeight});
    connect(workBar, &c_workProgressBar::cancelRequested, this, [this] { presenter->CancelWork(); });
    connect(formPane, &CmainView::filesDropped, this, [this](const std::vector<std::string>& paths) { presenter->Dropped(paths); });

    CreateMenus();
    CreateAccelerators();
}

CmainFrm::~CmainFrm()
{
    // The presenter goes while the panes it refers to still exist, and before the cursor check, so
    // that a cursor it sets on its way out is also undone. The override cursor belongs to the
    // whole application and would otherwise outlive the window.
    presenter.reset();
    if (cursorOverridden) {
        QApplication::restoreOverrideCursor();
    }
}

void CmainFrm::Start()
{
    presenter->Start();
}

void CmainFrm::CreateMenus()
{
    for (std::size_t i = 0; i < menus.size(); ++i) {
        menus[i] = menuBar()->addMenu(QString());
        // Enabled and checked states are fetched afresh just before a menu opens.
        connect(menus[i], &QMenu::aboutToShow, this, &CmainFrm::CommandStatesChanged);
    }
    for (const c_menuItem& item : MenuItems()) {
        QMenu* menu = menus.at(static_cast<std::size_t>(item.menu));
        if (item.command == 0) {
            menu->addSeparator();
            continue;
        }
        // Actions start without text; MenusRelabelled fills them in at the end. The map holds one
        // action per command, so a command listed twice would leave its first action without text
        // or state.
        QAction* action = menu->addAction(QString());
        action->setCheckable(item.checkable);
        const int command = item.command;
        connect(action, &QAction::triggered, this, [this, command] { presenter->Execute(command); });
        actions[command] = action;
    }
    MenusRelabelled();
}

void CmainFrm::CreateAccelerators()
{
    for (const c_keyBinding& binding : KeyBindings()) {
        // The keys are shortcuts of the window rather than of the menu actions, so that the
        // presenter also learns whether the filter box has the focus and can treat the same key
        // differently there.
        auto* shortcut = new QShortcut(KeysOf(binding), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, binding] {
            const bool inFilter = QApplication::focusWidget() == &formPane->FilterBox();
            presenter->KeyPressed(binding.key, binding.control, inFilter ? c_focus::filterBox : c_focus::elsewhere);
        });
    }
}

QAction* CmainFrm::Action(int command) const
{
    // An unknown command gives null, whereas Menu() throws for a position outside 0 to 3.
    const auto it = actions.find(command);
    return it == actions.end() ? nullptr : it->second;
}

QMenu* CmainFrm::Menu(int position) const
{
    return menus.at(static_cast<std::size_t>(position));
}

bool CmainFrm::RunCommand(int command)
{
    return presenter->RunCommand(command);
}

// Also runs from CreateMenus inside the constructor, so the work bar must exist by then, and each
// command in MenuItems() must already have its action.
void CmainFrm::MenusRelabelled()
{
    for (std::size_t i = 0; i < menus.size(); ++i) {
        menus[i]->setTitle(QtText(WindowText(MenuTitle(static_cast<int>(i)))));
    }
    for (const c_menuItem& item : MenuItems()) {
        if (item.command != 0) {
            actions.at(item.command)->setText(QtText(WindowText(item.text)));
        }
    }
    setWindowTitle(QtText(WindowText(c_text::programName)));
    workBar->Relabel();
    // Qt's own dialogs and buttons speak the window's language.
    QApplication::removeTranslator(&qtTexts);
    // For the tag "de" this looks for qtbase_de in Qt's translations folder. If nothing is found,
    // no translator is installed and Qt's texts stay in their built-in English.
    if (qtTexts.load(QLocale(QString::fromLatin1(LanguageTag())), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }
}

void CmainFrm::CommandStatesChanged()
{
    for (const auto& [command, action] : actions) {
        action->setEnabled(presenter->Enabled(command));
        if (action->isCheckable()) {
            action->setChecked(presenter->Checked(command));
        }
    }
}

void CmainFrm::SetStatusText(const std::string& text)
{
    statusField->setText(QtText(text));
}

void CmainFrm::SetStatusText(const QString& text)
{
    statusField->setText(text);
}

QString CmainFrm::StatusText() const
{
    return statusField->text();
}

void CmainFrm::SetCursor(c_cursor cursor)
{
    // Qt stacks override cursors, so the old one is taken off before another is set. Going from
    // wait to busy to arrow thus leaves nothing on the stack.
    if (cursorOverridden) {
        QApplication::restoreOverrideCursor();
        cursorOverridden = false;
    }
    if (cursor != c_cursor::arrow) {
        QApplication::setOverrideCursor(cursor == c_cursor::wait ? Qt::WaitCursor : Qt::BusyCursor);
        cursorOverridden = true;
    }
}

void CmainFrm::WorkBegun()
{
    // The status bar stays enabled, so the work bar in it can still request a cancel. The
    // shortcuts hang on the window itself and are not switched off here.
    menuBar()->setEnabled(false);
    wndSplitter->setEnabled(false);
    workBar->Relabel();
    // Filled in before it is shown, so that the bar does not appear with the figures of earlier
    // work.
    workBar->ShowProgress(presenter->Work());
    workBar->show();
}

void CmainFrm::ProgressChanged()
{
    workBar->ShowProgress(presenter->Work());
}

void CmainFrm::WorkEnded()
{
    workBar->hide();
    wndSplitter->setEnabled(true);
    menuBar()->setEnabled(true);
}

void CmainFrm::ShowInspector(bool shown)
{
    inspectorPane->setVisible(shown);
}

void CmainFrm::ShowWindow(bool maximized)
{
    if (maximized) {
        showMaximized();
    } else {
        showNormal();
    }
    // Paints at once instead of waiting for the event loop to get round to it.
    repaint();
}

void CmainFrm::PostClose()
{
    // Queued, so the window closes from the event loop after the caller has returned, not in the
    // middle of the presenter's call.
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}

void CmainFrm::closeEvent(QCloseEvent* event)
{
    // x() and y() include the window frame while geometry()'s size leaves it out. That matches
    // move() and resize() in the constructor, so a placement handed back to them does not drift.
    const QRect frame = geometry();
    c_placement placement{x(),
                          y(),
                          frame.width(),
                          frame.height(),
                          isMaximized(),
                          isMinimized(),
                          wndSplitter->sizes().value(0),
                          inspectorPane->isVisible() ? rightSplitter->sizes().value(1) : 0};
    if (!presenter->CloseRequested(placement)) {
        event->ignore();
        return;
    }
    event->accept();
}

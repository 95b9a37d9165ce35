#include "ui/main_frm.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <algorithm>

#include "app/app_state.h"
#include "app/status.h"
#include "app/working_folders.h"
#include "browse/nif_list_building.h"
#include "extract/extract_command.h"
#include "ui/command_scope.h"
#include "ui/commands.h"
#include "ui/data_tree.h"
#include "ui/inspector_pane.h"
#include "ui/main_tree.h"
#include "ui/main_view.h"
#include "ui/menu_texts.h"
#include "ui/pack_command.h"
#include "ui/qt_window_system.h"
#include "ui/text_convert.h"
#include "ui/win_info.h"
#include "ui/win_list_data.h"
#include "ui/win_list_txtr.h"
#include "ui/work_progress.h"

CmainFrm::CmainFrm() : windowSystem(std::make_unique<c_qtWindowSystem>(*this))
{
    setWindowTitle(QStringLiteral("Quillmere"));
    setWindowIcon(QIcon(QStringLiteral(":/quillmere.svg")));
    move(c_appState.WindowLeft, c_appState.WindowTop);
    resize(c_appState.WindowWidth, c_appState.WindowHeight);

    statusField = new QLabel(this);
    statusField->setObjectName(QStringLiteral("statusField"));
    statusBar()->addWidget(statusField, 1);
    workBar = new c_workProgressBar(this);
    statusBar()->addPermanentWidget(workBar);
    connect(workBar, &c_workProgressBar::cancelRequested, this, [this] { windowSystem->CancelWork(); });
    c_appState.mainFrm = windowSystem.get();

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
    const int inspectorHeight = inspectorPane->sizeHint().height();
    rightSplitter->setSizes({std::max(1, c_appState.WindowHeight - inspectorHeight), inspectorHeight});
    inspectorPane->setVisible(c_appState.Inspector != 0);
    wndSplitter->addWidget(treePane);
    wndSplitter->addWidget(rightSplitter);
    // Growing or shrinking the window changes the form, not the tree.
    wndSplitter->setStretchFactor(0, 0);
    wndSplitter->setStretchFactor(1, 1);
    wndSplitter->setChildrenCollapsible(true);
    treePane->setMinimumWidth(0);
    wndSplitter->setSizes({c_appState.Splitter, std::max(1, c_appState.WindowWidth - c_appState.Splitter)});
    setCentralWidget(wndSplitter);
    c_appState.mainTree = treePane;
    c_appState.mainView = &formPane->List();
    connect(formPane, &CmainView::extractRequested, this, [this] {
        c_commandScope scope;
        ExtractTextures();
    });
    connect(formPane, &CmainView::singleEntryChanged, inspectorPane, &c_inspectorPane::Inspect);
    connect(formPane, &CmainView::optionsChanged, inspectorPane, &c_inspectorPane::Reinspect);
    connect(formPane, &CmainView::filesDropped, this, &CmainFrm::ReadDropped);

    CreateMenus();
    CreateAccelerators();
}

CmainFrm::~CmainFrm()
{
    // The core must not reach a window that is gone.
    if (c_appState.mainFrm == windowSystem.get()) {
        c_appState.mainFrm = nullptr;
        c_appState.mainTree = nullptr;
        c_appState.mainView = nullptr;
    }
}

void CmainFrm::CreateMenus()
{
    const auto titles = MenuTemplateTitles();
    for (std::size_t i = 0; i < menus.size(); ++i) {
        menus[i] = menuBar()->addMenu(QString::fromUtf8(titles[i]));
        connect(menus[i], &QMenu::aboutToShow, this, &CmainFrm::UpdateCommandStates);
    }
    for (const c_menuTemplateItem& item : MenuTemplateItems()) {
        QMenu* menu = menus[static_cast<std::size_t>(item.menu)];
        if (item.command == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(item.text));
        action->setCheckable(item.command == cmdNifPreread || item.command == cmdGerman || item.command == cmdEnglish ||
                             item.command == cmdInspector);
        const int command = item.command;
        connect(action, &QAction::triggered, this, [this, command] { Execute(command); });
        actions[command] = action;
    }
}

void CmainFrm::CreateAccelerators()
{
    const std::array<std::pair<QKeySequence, int>, 9> table = {{
        {QKeySequence(Qt::CTRL | Qt::Key_A), cmdSelectAll},
        {QKeySequence(Qt::CTRL | Qt::Key_Delete), cmdDeleteAll},
        {QKeySequence(Qt::Key_Delete), cmdDeleteSelected},
        {QKeySequence(Qt::Key_F3), cmdShowData},
        {QKeySequence(Qt::Key_F4), cmdDataExplorer},
        {QKeySequence(Qt::Key_Escape), cmdExit},
        {QKeySequence(Qt::Key_F5), cmdRefresh},
        {QKeySequence(Qt::Key_F6), cmdReadNifFiles},
        {QKeySequence(Qt::Key_F7), cmdExtractTextures},
    }};
    for (const auto& [keys, command] : table) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        const int id = command;
        connect(shortcut, &QShortcut::activated, this, [this, id] {
            // While work runs, Esc cancels it and every other key waits.
            if (windowSystem->WorkRunning()) {
                if (id == cmdExit) {
                    windowSystem->CancelWork();
                }
                return;
            }
            RunCommand(id);
        });
    }
}

QAction* CmainFrm::Action(int command) const
{
    const auto it = actions.find(command);
    return it == actions.end() ? nullptr : it->second;
}

QMenu* CmainFrm::Menu(int position) const
{
    return menus.at(static_cast<std::size_t>(position));
}

void CmainFrm::UpdateCommandStates()
{
    const bool hasRows = c_appState.mainView != nullptr && c_appState.mainView->RowCount() > 0;
    for (const int command : {cmdSelectAll, cmdSelectNothing, cmdDeleteSelected, cmdDeleteAll, cmdExtractTextures}) {
        actions.at(command)->setEnabled(hasRows);
    }
    actions.at(cmdTextureErrors)->setEnabled(!c_appState.txtrErrors.empty());
}

bool CmainFrm::RunCommand(int command)
{
    if (windowSystem->WorkRunning()) {
        return false;
    }
    UpdateCommandStates();
    QAction* action = Action(command);
    if (action == nullptr || !action->isEnabled()) {
        return false;
    }
    action->trigger();
    return true;
}

void CmainFrm::Execute(int command)
{
    c_commandScope scope;
    switch (command) {
    case cmdNifPreread:
        c_appState.DateiFlag = actions.at(cmdNifPreread)->isChecked() ? 1 : 0;
        RefreshTree();
        break;
    case cmdRefresh:
        RefreshTree();
        inspectorPane->Forget();
        break;
    case cmdReadNifFiles:
        ReadNifFiles();
        break;
    case cmdGameData:
        BrowseGameData();
        RefreshTree();
        inspectorPane->Forget();
        break;
    case cmdClearAssignment:
        c_appState.OblivionData.clear();
        RefreshTree();
        inspectorPane->Forget();
        break;
    case cmdShowData: {
        c_winListData dialog(this);
        dialog.exec();
        break;
    }
    case cmdDataExplorer:
        ExploreData();
        break;
    case cmdExtractTextures:
        ExtractTextures();
        break;
    case cmdTextureErrors: {
        c_winListTxtr dialog(this);
        dialog.exec();
        break;
    }
    case cmdPack:
        PackWorkingData(*windowSystem);
        break;
    case cmdInspector:
        ShowInspector(actions.at(cmdInspector)->isChecked());
        break;
    case cmdExit:
        windowSystem->PostCloseRequest();
        break;
    case cmdSelectAll:
        formPane->SelectAllRows();
        break;
    case cmdSelectNothing:
        formPane->SelectNoRows();
        break;
    case cmdDeleteSelected:
        formPane->DeleteSelectedRows();
        break;
    case cmdDeleteAll:
        formPane->DeleteAllRows();
        break;
    case cmdGerman:
        SetLanguage(cmdGerman, 7);
        break;
    case cmdEnglish:
        SetLanguage(cmdEnglish, -7);
        break;
    case cmdInfo: {
        c_winInfo dialog(this);
        dialog.exec();
        break;
    }
    default:
        break;
    }
}

void CmainFrm::SetLanguage(int command, int wantedLanguage)
{
    // Choosing the language already shown changes nothing; Qt has just toggled the
    // item's check mark, so it is put back.
    const bool wasChecked = !actions.at(command)->isChecked();
    if (wasChecked) {
        actions.at(command)->setChecked(true);
        return;
    }
    c_appState.language = static_cast<std::int16_t>(wantedLanguage);
    RelabelUi();
}

void CmainFrm::ShowInspector(bool shown)
{
    c_appState.Inspector = shown ? 1 : 0;
    inspectorPane->setVisible(shown);
}

void CmainFrm::ReadDropped(const QStringList& paths)
{
    if (windowSystem->WorkRunning()) {
        return;
    }
    c_commandScope scope;
    bool anyRead = false;
    for (const QString& path : paths) {
        if (const auto treePath = TreePathOfFile(ToCoreText(path))) {
            ReadNifFilesOf(*treePath);
            anyRead = true;
        }
    }
    // Only files the tree would not show (no NIF, no archive): nothing to add.
    if (!anyRead) {
        SetStatus(NifListStatusText(0));
    }
}

void CmainFrm::RefreshTree()
{
    if (treePane != nullptr) {
        FillTree(treePane->State(), c_appState.OblivionData);
    }
}

void CmainFrm::RelabelUi()
{
    QAction* preread = actions.at(cmdNifPreread);
    const bool prereadChecked = preread->isChecked();
    const bool german = c_appState.language == 7;
    for (const c_menuLabel& label : MenuLabels()) {
        const QString text = QString::fromUtf8(german ? label.german : label.english);
        if (label.command == 0) {
            menus[static_cast<std::size_t>(label.menu)]->setTitle(text);
        } else {
            actions.at(label.command)->setText(text);
        }
    }
    preread->setChecked(prereadChecked);
    menuBar()->update();
    actions.at(cmdGerman)->setChecked(german);
    actions.at(cmdEnglish)->setChecked(!german);
    actions.at(cmdInspector)->setChecked(c_appState.Inspector != 0);
    formPane->RelabelControls();
    formPane->UpdateListHeader();
    inspectorPane->Relabel();
}

void CmainFrm::SetStatusText(const QString& text)
{
    statusField->setText(text);
}

QString CmainFrm::StatusText() const
{
    return statusField->text();
}

void CmainFrm::StorePlacement()
{
    c_appState.Splitter = wndSplitter->sizes().value(0);
    c_appState.IsZoomed = isMaximized() ? 1 : 0;
    if (!isMaximized() && !isMinimized()) {
        c_appState.WindowLeft = x();
        c_appState.WindowTop = y();
        c_appState.WindowWidth = width();
        c_appState.WindowHeight = height();
    }
}

void CmainFrm::BeginWork()
{
    menuBar()->setEnabled(false);
    wndSplitter->setEnabled(false);
    workBar->Relabel();
    workBar->show();
}

void CmainFrm::ShowWorkProgress(c_sharedProgress& progress)
{
    workBar->ShowProgress(progress);
}

void CmainFrm::EndWork()
{
    workBar->hide();
    wndSplitter->setEnabled(true);
    menuBar()->setEnabled(true);
}

void CmainFrm::closeEvent(QCloseEvent* event)
{
    // Closing the window while work runs stops the work first.
    windowSystem->CancelWork();
    if (c_commandScope::Running()) {
        event->ignore();
        c_commandScope::CloseWhenDone(this);
        return;
    }
    StorePlacement();
    event->accept();
}

#pragma once

#include <QItemSelection>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "browse/nif_list.h"
#include "present/ports.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class c_columnTextWidths;
class c_mainPresenter;
class c_nifListModel;

// The form on the right of the splitter: the filter box with the number of rows, the NIF
// list, and below them the "Option" and "Gruppierung" groups and the Extract button. It
// lays them out and shows what the presentation's list says.
class CmainView final : public QWidget, public c_listPort {
    Q_OBJECT
public:
    // Control numbers of the form template.
    enum c_control : int {
        ctlList = 1000,
        ctlTexture = 1003,
        ctlNormalMap = 1004,
        ctlGlowMap = 1005,
        ctlOptionGroup = 1006,
        ctlNifName = 1007,
        ctlTextures = 1008,
        ctlExtract = 1009,
        ctlMeshes = 1010,
        ctlGroupingGroup = 1011,
    };

    explicit CmainView(QWidget* parent = nullptr);
    ~CmainView() override;

    // Made once the presentation exists; the check boxes and texts come from it.
    void Attach(c_mainPresenter& mainPresenter);

    c_nifList& List();
    QTableView& ListControl() { return *nifList; }
    QLineEdit& FilterBox() { return *filterBox; }
    QLabel& CountLabel() { return *countLabel; }
    QWidget* Control(int control) const;
    // Room for the filter row, a few rows of the list, the groups and the Extract button.
    QSize minimumSizeHint() const override;

    // What a click on the header, Delete, Ctrl+Delete and Ctrl+A do.
    void SortByColumn(int column);
    void DeleteSelectedRows();
    void DeleteAllRows();
    void SelectAllRows();

    void Relabel() override;
    void RowsReset() override;
    void RowAdded(bool shown) override;
    void SelectionChanged() override;
    void HeaderChanged() override;
    void CountChanged() override;
    void FitColumns() override;
    void FocusList() override;
    void ScrollToRow(int shownRow) override;
    void OptionsChanged() override;
    void SetFilterText(const std::string& text) override;

signals:
    // Files or folders were dropped on the list.
    void filesDropped(const std::vector<std::string>& paths);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls();
    void PlaceFromTemplate();
    void LayoutForm(int cx, int cy);
    void SyncSelection(const QItemSelection& selected, const QItemSelection& deselected);
    void RestoreSelection();
    void PlaceFilterRow(int cx);

    c_mainPresenter* presenter = nullptr;
    std::unique_ptr<c_nifListModel> model;
    std::unique_ptr<c_columnTextWidths> textWidths;
    QLineEdit* filterBox = nullptr;
    QLabel* countLabel = nullptr;
    QTableView* nifList = nullptr;
    QGroupBox* optionGroup = nullptr;
    QGroupBox* groupingGroup = nullptr;
    std::array<QCheckBox*, 6> checkBoxes{};
    QPushButton* extractButton = nullptr;
    bool restoring = false;
    // Set while the presentation puts a text into the filter box itself.
    bool settingFilter = false;
};

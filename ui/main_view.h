#pragma once

#include <QItemSelection>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "browse/nif_list.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class c_nifListModel;
class c_columnTextWidths;

// The form on the right of the splitter: the filter box with the number of rows, the NIF
// list, and below them the "Option" and "Gruppierung" groups and the Extract button.
class CmainView final : public QWidget {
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

    c_nifList& List() { return nifListData; }
    QTableView& ListControl() { return *nifList; }
    QLineEdit& FilterBox() { return *filterBox; }
    QLabel& CountLabel() { return *countLabel; }
    QWidget* Control(int control) const;

    // Columns "Nif Name" and "Pfad" at 100 and 300 pixels, then fitted.
    void PrepareList();
    // Each column as wide as its header and texts; the last one at least to the edge.
    void FitColumns();
    void UpdateListHeader();
    void SortByColumn(int column);
    void DeleteSelectedRows();
    void DeleteAllRows();
    void SelectAllRows();
    void SelectNoRows();
    // Texts of the controls that change with the language.
    void RelabelControls();

signals:
    void extractRequested();
    // The one selected row's entry; empty when no row or several rows are selected.
    void singleEntryChanged(const std::string& entry);
    // A check box was clicked.
    void optionsChanged();
    // Files or folders were dropped on the list.
    void filesDropped(const QStringList& paths);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls();
    void PlaceFromTemplate();
    void LayoutForm(int cx, int cy);
    void BindCheckBox(QCheckBox* box, std::int32_t& field);
    void SyncSelection(const QItemSelection& selected, const QItemSelection& deselected);
    void RestoreSelection();
    void ApplyFilter(const QString& text);
    void TellSingleEntry();
    // The number of rows is shown anew at the next chance, once however many rows came.
    void CountLater();
    void ShowCount();
    void PlaceFilterRow(int cx);

    c_nifList nifListData;
    // Goes before the list it observes; the table view copes with losing its model.
    std::unique_ptr<c_nifListModel> model;
    std::unique_ptr<c_columnTextWidths> textWidths;
    QLineEdit* filterBox = nullptr;
    QLabel* countLabel = nullptr;
    QTableView* nifList = nullptr;
    QGroupBox* optionGroup = nullptr;
    QGroupBox* groupingGroup = nullptr;
    std::array<QCheckBox*, 6> checkBoxes{};
    QPushButton* extractButton = nullptr;
    bool resetting = false;
    bool countPending = false;
    std::string singleEntry;
};

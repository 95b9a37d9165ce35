#pragma once

#include <QWidget>

#include "present/ports.h"

class QLabel;
class QTableWidget;
class c_inspectorPresenter;

// The texture inspector below the form: shows the presentation's inspector, its title and a
// row per texture file with a thumbnail.
class c_inspectorPane final : public QWidget, public c_inspectorPort {
    Q_OBJECT
public:
    explicit c_inspectorPane(QWidget* parent = nullptr);

    void Attach(c_inspectorPresenter& inspectorPresenter);

    void Relabel() override;
    void Changed() override;
    void PreviewChanged(int row) override;

    // Tall enough for the title and three textures' rows: a texture with both maps.
    QSize sizeHint() const override;

    QLabel& Title() const { return *title; }
    QTableWidget& Table() const { return *table; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitFileColumn();

    c_inspectorPresenter* presenter = nullptr;
    QLabel* title;
    QTableWidget* table;
};

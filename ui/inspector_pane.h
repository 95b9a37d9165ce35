#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "ui/inspector_worker.h"

class QLabel;
class QTableWidget;

// The texture inspector below the form: for the one selected NIF, every texture in scan
// order with its maps as far as they are ticked, where Extract would take each file from,
// and a thumbnail. The lookup is the extraction's own dry run; it and the thumbnails are made
// on a thread of their own and kept, the lookups per entry and the thumbnails per file.
class c_inspectorPane final : public QWidget {
    Q_OBJECT
public:
    explicit c_inspectorPane(QWidget* parent = nullptr);
    ~c_inspectorPane() override;

    // The entry to show; empty when not exactly one row is selected.
    void Inspect(const std::string& listEntry);
    // The check boxes changed: the entry is looked up again as they now say.
    void Reinspect();
    // Files on disk may have changed (refresh, another game folder): everything kept goes.
    void Forget();
    // Texts in the current language.
    void Relabel();

    // Tall enough for the title and three textures' rows: a texture with both maps.
    QSize sizeHint() const override;

    QLabel& Title() const { return *title; }
    QTableWidget& Table() const { return *table; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct c_preview {
        QPixmap pixmap;
        QString reason;  // why there is no thumbnail
    };

    void Show();
    void Render(const c_inspection& inspection);
    void RequestThumbnails(const c_inspection& inspection);
    void Inspected(quint64 inspectionGeneration, const c_inspection& inspection);
    void Decoded(quint64 previewGeneration, const QByteArray& key, const QImage& image, const QString& reason);
    void ShowPreview(int row);

    QLabel* title;
    QTableWidget* table;
    std::string entry;
    // What the kept lookups were made with: folders, kinds and groupings.
    std::string requestKey;
    // Grows whenever kept results go; results of an older one are dropped when they come.
    std::uint64_t generation = 1;
    std::map<std::string, c_inspection> inspections;
    std::map<QByteArray, c_preview> previews;
    std::atomic<std::uint64_t> newestTicket{0};
    QThread thread;
    std::unique_ptr<c_inspectorWorker> worker;
};

#include "ui/inspector_pane.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <limits>
#include <set>

#include "app/app_state.h"
#include "app/map_kinds.h"
#include "extract/extract_command.h"
#include "ui/text_convert.h"

namespace {

constexpr int kPreviewSide = 64;

enum c_column : int { colPreview, colFile, colKind, colSource, colCount };

std::string RequestKey(const c_extractRequest& request)
{
    std::string key = request.gameData + '\n' + request.workData + '\n';
    for (const bool kind : request.kinds) {
        key += kind ? '1' : '0';
    }
    for (const bool grouping : {request.byNif, request.byTextures, request.meshes}) {
        key += grouping ? '1' : '0';
    }
    return key;
}

QString LastPart(const std::string& entry)
{
    const std::size_t separator = entry.find_last_of("/\\");
    return FromCoreText(separator == std::string::npos ? entry : entry.substr(separator + 1));
}

// "loose:" and the path below the game's Data folder, the archive's file name, or "missing".
QString SourceText(const c_textureSource& source)
{
    if (source.file.empty()) {
        return QString::fromUtf8(Lang("fehlt", "missing"));
    }
    if (!source.record.empty()) {
        return LastPart(source.file);
    }
    const std::string& data = c_appState.OblivionData;
    const bool below = source.file.compare(0, data.size(), data) == 0;
    const QString path = FromCoreText(below ? source.file.substr(data.size()) : source.file);
    return QString::fromUtf8(Lang("lose: ", "loose: ")) + QDir::fromNativeSeparators(path);
}

// Small textures are blown up by whole steps, so that their pixels stay sharp.
QPixmap PreviewOf(const QImage& image)
{
    const int side = std::max(image.width(), image.height());
    const int factor = side > 0 ? std::max(1, kPreviewSide / side) : 1;
    return QPixmap::fromImage(factor == 1 ? image : image.scaled(image.size() * factor, Qt::KeepAspectRatio,
                                                                 Qt::FastTransformation));
}

QTableWidgetItem* Cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

c_inspectorPane::c_inspectorPane(QWidget* parent)
    : QWidget(parent), title(new QLabel(this)), table(new QTableWidget(0, colCount, this)),
      worker(std::make_unique<c_inspectorWorker>(newestTicket))
{
    setObjectName(QStringLiteral("inspector"));
    title->setObjectName(QStringLiteral("inspectorTitle"));
    table->setObjectName(QStringLiteral("inspectorTable"));
    title->setTextFormat(Qt::PlainText);
    title->setMinimumWidth(1);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(kPreviewSide + 6);
    table->setIconSize(QSize(kPreviewSide, kPreviewSide));
    QHeaderView* header = table->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionResizeMode(colPreview, QHeaderView::Interactive);
    header->resizeSection(colPreview, kPreviewSide + 16);
    header->setSectionResizeMode(colFile, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(colKind, QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 3, 0, 0);
    layout->addWidget(title);
    layout->addWidget(table, 1);

    worker->moveToThread(&thread);
    connect(worker.get(), &c_inspectorWorker::inspected, this, &c_inspectorPane::Inspected);
    connect(worker.get(), &c_inspectorWorker::decoded, this, &c_inspectorPane::Decoded);
    thread.start();
    Relabel();
}

c_inspectorPane::~c_inspectorPane()
{
    // Whatever runs stops at its next step; the worker goes once its thread has ended.
    newestTicket = std::numeric_limits<std::uint64_t>::max();
    thread.quit();
    thread.wait();
}

QSize c_inspectorPane::sizeHint() const
{
    constexpr int kRowsShown = 3;
    const int tableHeight = table->horizontalHeader()->sizeHint().height() +
                            kRowsShown * table->verticalHeader()->defaultSectionSize() + 2 * table->frameWidth();
    const int height = layout()->contentsMargins().top() + title->sizeHint().height() + layout()->spacing() + tableHeight;
    return {QWidget::sizeHint().width(), height};
}

void c_inspectorPane::Inspect(const std::string& listEntry)
{
    entry = listEntry;
    Show();
}

void c_inspectorPane::Reinspect()
{
    Show();
}

void c_inspectorPane::Forget()
{
    inspections.clear();
    previews.clear();
    requestKey.clear();
    ++generation;
    Show();
}

void c_inspectorPane::Relabel()
{
    table->setHorizontalHeaderLabels({QString::fromUtf8(Lang("Vorschau", "Preview")), QString::fromUtf8(Lang("Datei", "File")),
                                      QString::fromUtf8(Lang("Art", "Kind")), QString::fromUtf8(Lang("Quelle", "Source"))});
    // Reasons are made in the language of their time; they are made again.
    std::erase_if(previews, [](const auto& preview) { return !preview.second.reason.isEmpty(); });
    Show();
}

void c_inspectorPane::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Show();
}

void c_inspectorPane::Show()
{
    // Hidden, it does no work; it catches up when shown.
    if (!isVisible()) {
        return;
    }
    const std::uint64_t ticket = ++newestTicket;
    table->setRowCount(0);
    title->setToolTip(FromCoreText(entry));
    if (entry.empty()) {
        title->setText(QString::fromUtf8(Lang("Eine Zeile der Liste wählen: hier steht, woher Extrahieren ihre Texturen nimmt.",
                                              "Select one row of the list to see where Extract takes its textures from.")));
        return;
    }
    const c_extractRequest request = InspectionRequest(entry);
    const std::string key = RequestKey(request);
    if (key != requestKey) {
        requestKey = key;
        inspections.clear();
        ++generation;
    }
    if (const auto found = inspections.find(entry); found != inspections.end()) {
        Render(found->second);
        RequestThumbnails(found->second);
        return;
    }
    title->setText(LastPart(entry) + QString::fromUtf8(Lang(" – wird nachgeschlagen …", " – looking up …")));
    c_inspectorWorker* target = worker.get();
    const std::uint64_t jobGeneration = generation;
    QMetaObject::invokeMethod(
        target, [target, ticket, jobGeneration, request] { target->Inspect(ticket, jobGeneration, request); },
        Qt::QueuedConnection);
}

void c_inspectorPane::Render(const c_inspection& inspection)
{
    QString state;
    if (!inspection.unreadable.empty()) {
        state = QString::fromUtf8(Lang(" – NIF nicht lesbar: ", " – NIF cannot be read: ")) + FromCoreText(inspection.unreadable);
    } else if (inspection.sources.empty()) {
        state = QString::fromUtf8(Lang(" – keine Texturen", " – no textures"));
    }
    title->setText(LastPart(inspection.entry) + state);
    table->setRowCount(static_cast<int>(inspection.sources.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        const c_textureSource& source = inspection.sources[static_cast<std::size_t>(row)];
        const c_mapKind& kind = MapKinds()[source.kind];
        QTableWidgetItem* preview = Cell(QString());
        if (!source.file.empty()) {
            preview->setData(Qt::UserRole, SourceKey(source));
        }
        table->setItem(row, colPreview, preview);
        table->setItem(row, colFile, Cell(FromWindows1252(KindFileName(source.texture, kind))));
        table->setItem(row, colKind, Cell(QString::fromUtf8(Lang(kind.labelGerman, kind.labelEnglish))));
        QTableWidgetItem* where = Cell(SourceText(source));
        where->setToolTip(FromCoreText(source.file) + (source.record.empty() ? QString() : "\n" + FromWindows1252(source.record)));
        table->setItem(row, colSource, where);
        ShowPreview(row);
    }
}

void c_inspectorPane::ShowPreview(int row)
{
    QTableWidgetItem* item = table->item(row, colPreview);
    const QByteArray key = item->data(Qt::UserRole).toByteArray();
    if (key.isEmpty()) {
        return;
    }
    const auto found = previews.find(key);
    if (found == previews.end()) {
        item->setText(QStringLiteral("…"));
        return;
    }
    item->setText(found->second.reason);
    item->setToolTip(found->second.reason);
    item->setData(Qt::DecorationRole, found->second.pixmap.isNull() ? QVariant() : QVariant(found->second.pixmap));
}

void c_inspectorPane::RequestThumbnails(const c_inspection& inspection)
{
    std::vector<c_textureSource> wanted;
    std::set<QByteArray> keys;
    for (const c_textureSource& source : inspection.sources) {
        const QByteArray key = SourceKey(source);
        if (!source.file.empty() && !previews.contains(key) && keys.insert(key).second) {
            wanted.push_back(source);
        }
    }
    if (wanted.empty()) {
        return;
    }
    c_inspectorWorker* target = worker.get();
    const std::uint64_t ticket = newestTicket.load();
    const std::uint64_t jobGeneration = generation;
    const std::int16_t language = c_appState.language;
    QMetaObject::invokeMethod(
        target, [target, ticket, jobGeneration, wanted, language] { target->Decode(ticket, jobGeneration, wanted, language); },
        Qt::QueuedConnection);
}

void c_inspectorPane::Inspected(quint64 inspectionGeneration, const c_inspection& inspection)
{
    if (inspectionGeneration != generation) {
        return;
    }
    const c_inspection& kept = inspections[inspection.entry] = inspection;
    if (inspection.entry == entry && isVisible()) {
        Render(kept);
        RequestThumbnails(kept);
    }
}

void c_inspectorPane::Decoded(quint64 previewGeneration, const QByteArray& key, const QImage& image, const QString& reason)
{
    if (previewGeneration != generation) {
        return;
    }
    previews[key] = {image.isNull() ? QPixmap() : PreviewOf(image), reason};
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, colPreview)->data(Qt::UserRole).toByteArray() == key) {
            ShowPreview(row);
        }
    }
}

#pragma once

#include <QByteArray>
#include <QImage>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "extract/extract_request.h"

class c_archiveDirectories;

// Where Extract would take the files of one NIF list entry from.
struct c_inspection {
    std::string entry;
    std::vector<c_textureSource> sources;  // in the order of the lookups
    std::string unreadable;                // why the NIF cannot be read; empty when it could
};
Q_DECLARE_METATYPE(c_inspection)

// The thumbnail cache's key of a found file: the archive or loose file, and the record.
QByteArray SourceKey(const c_textureSource& source);

// Does the texture inspector's work on a thread of its own: the extraction's dry run for one
// entry, then the thumbnails of the files it found. A job whose ticket is no longer the
// newest stops at its next step, so that a newer selection wins. Archive directories are
// read once and kept until a job of another generation comes.
class c_inspectorWorker final : public QObject {
    Q_OBJECT
public:
    explicit c_inspectorWorker(const std::atomic<std::uint64_t>& newestTicket);
    ~c_inspectorWorker() override;

    void Inspect(std::uint64_t ticket, std::uint64_t generation, const c_extractRequest& request);
    void Decode(std::uint64_t ticket, std::uint64_t generation, const std::vector<c_textureSource>& sources,
                std::int16_t language);

signals:
    void inspected(quint64 generation, const c_inspection& inspection);
    // A thumbnail, or the reason (the image then null) why there is none.
    void decoded(quint64 generation, const QByteArray& key, const QImage& image, const QString& reason);

private:
    bool Stale(std::uint64_t ticket) const { return newest.load() != ticket; }
    c_archiveDirectories& Directories(std::uint64_t generation);

    const std::atomic<std::uint64_t>& newest;
    std::uint64_t directoriesGeneration = 0;
    std::unique_ptr<c_archiveDirectories> directories;
};

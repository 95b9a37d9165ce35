#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/place.h"
#include "present/ports.h"
#include "present/sources_worker.h"

// One row of the inspector: a texture or one of its maps, and where Extract takes it from.
struct c_inspectorRow {
    std::string previewKey;  // empty when the file is missing
    std::string file;
    std::string kind;
    std::string source;
    std::string sourceTip;  // the full file and record
};

// The texture inspector below the form: for the one selected NIF, every texture in scan
// order with its maps as far as they are ticked, where Extract would take each file from,
// and a thumbnail. The lookup is the extraction's own dry run; it and the thumbnails are made
// on a thread of their own and kept, the lookups per entry and the thumbnails per file.
class c_inspectorPresenter {
public:
    static constexpr int kColumnCount = 4;
    // Thumbnails are shown in a square of this side.
    static constexpr int kPreviewSide = 64;

    c_inspectorPresenter(c_inspectorPort& inspector, c_windowThreadPort& thread);
    ~c_inspectorPresenter();
    c_inspectorPresenter(const c_inspectorPresenter&) = delete;
    c_inspectorPresenter& operator=(const c_inspectorPresenter&) = delete;

    // The entry to show; empty when not exactly one row is selected.
    void Inspect(const std::string& listEntry);
    // The check boxes changed: the entry is looked up again as they now say.
    void Reinspect();
    // Files on disk may have changed (refresh, another game folder): everything kept goes.
    void Forget();
    // The language changed.
    void Relabel();
    // The window shows or hides the pane. Hidden, it does no work; it catches up when shown.
    void SetShown(bool shown);

    std::string HeaderText(int column) const;
    const std::string& Title() const { return title; }
    const std::string& TitleTip() const { return titleTip; }
    int RowCount() const { return static_cast<int>(rows.size()); }
    const c_inspectorRow& Row(int row) const { return rows.at(static_cast<std::size_t>(row)); }
    // A row's thumbnail, opaque and blown up by whole steps when small; none while it is
    // made, when it cannot be made or when the file is missing.
    const c_thumbnail* Preview(int row) const;
    // What the preview cell says instead: "…" while the thumbnail is made, or why there is
    // none.
    std::string PreviewText(int row) const;

private:
    struct c_inbox;

    void Show();
    void Render(const c_inspection& inspection);
    void RequestThumbnails(const c_inspection& inspection);
    void Inspected(std::uint64_t inspectionGeneration, const c_inspection& inspection);
    void Decoded(std::uint64_t previewGeneration, const std::string& key, c_preview preview);
    std::string SourceText(const c_textureSource& source) const;

    c_inspectorPort& port;
    bool shown = false;
    std::string entry;
    std::string title;
    std::string titleTip;
    std::vector<c_inspectorRow> rows;
    // What the kept lookups were made with: folders, kinds and groupings.
    std::string requestKey;
    // The places of the instance the lookups went through; none without one.
    std::vector<c_place> places;
    // Grows whenever kept results go; results of an older one are dropped when they come.
    std::uint64_t generation = 1;
    std::map<std::string, c_inspection> inspections;
    std::map<std::string, c_preview> previews;
    // Results reach the presenter through the window's thread while it lives.
    std::shared_ptr<c_inbox> inbox;
    std::unique_ptr<c_inspectorWorker> worker;
};

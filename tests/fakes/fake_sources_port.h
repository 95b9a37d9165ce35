#pragma once

#include <array>
#include <string>
#include <vector>

#include "present/sources_pane.h"
#include "present/ports.h"
#include "tests/fakes/port_log.h"

// The texture inspector for tests: keeps the title, rows and previews it shows, read back
// from the inspector presenter when told they changed.
class c_fakeInspectorPort final : public c_inspectorPort {
public:
    struct c_shownRow {
        std::string file;
        std::string kind;
        std::string source;
        std::string sourceTip;
        std::string previewText;
        // The thumbnail's size; 0 by 0 for none.
        int previewWidth = 0;
        int previewHeight = 0;
    };

    explicit c_fakeInspectorPort(c_portLog& portLog) : log(portLog) {}

    void Attach(const c_inspectorPresenter& inspectorPresenter) { presenter = &inspectorPresenter; }

    void Relabel() override
    {
        log.Add("inspector.Relabel");
        for (int column = 0; column < c_inspectorPresenter::kColumnCount; ++column) {
            headers[static_cast<std::size_t>(column)] = presenter->HeaderText(column);
        }
    }

    void Changed() override
    {
        log.Add("inspector.Changed " + presenter->Title());
        ++changes;
        title = presenter->Title();
        titleTip = presenter->TitleTip();
        rows.clear();
        for (int row = 0; row < presenter->RowCount(); ++row) {
            const c_inspectorRow& read = presenter->Row(row);
            rows.push_back({read.file, read.kind, read.source, read.sourceTip, {}, 0, 0});
            ReadPreview(row);
        }
    }

    void PreviewChanged(int row) override
    {
        log.Add("inspector.PreviewChanged " + std::to_string(row));
        if (row < 0 || row >= static_cast<int>(rows.size())) {
            faults.push_back("PreviewChanged of row " + std::to_string(row) + ", which is not shown");
            return;
        }
        ReadPreview(row);
    }

    // Every row has its thumbnail or the reason why there is none, and the title is not
    // waiting for a lookup.
    bool Settled() const
    {
        if (title.empty() || title.find("…") != std::string::npos) {
            return false;
        }
        for (const c_shownRow& row : rows) {
            if (row.previewText == "…") {
                return false;
            }
        }
        return true;
    }

    std::array<std::string, c_inspectorPresenter::kColumnCount> headers;
    std::string title;
    std::string titleTip;
    std::vector<c_shownRow> rows;
    int changes = 0;
    std::vector<std::string> faults;

private:
    void ReadPreview(int row)
    {
        c_shownRow& shown = rows[static_cast<std::size_t>(row)];
        shown.previewText = presenter->PreviewText(row);
        const c_thumbnail* preview = presenter->Preview(row);
        shown.previewWidth = preview != nullptr ? preview->width : 0;
        shown.previewHeight = preview != nullptr ? preview->height : 0;
    }

    c_portLog& log;
    const c_inspectorPresenter* presenter = nullptr;
};

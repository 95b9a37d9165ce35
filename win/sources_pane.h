#pragma once

#include <windows.h>
#include <commctrl.h>

#include "present/ports.h"
#include "win/gdi_objects.h"

class c_inspectorPresenter;
class c_uiMetrics;

// The texture inspector below the form: a title line over a list of the selected NIF's
// textures, each row with its thumbnail (one image of the list's image list per row).
class c_inspectorPane final : public c_inspectorPort {
public:
    explicit c_inspectorPane(HWND window);

    void Connect(c_inspectorPresenter& inspectorPresenter) { presenter = &inspectorPresenter; }
    void Show(bool shown);
    void SetFont(HFONT font);
    void Layout(const RECT& area, const c_uiMetrics& metrics);
    // The height that shows the title, the header and three rows.
    int DefaultHeight(const c_uiMetrics& metrics) const;

    void Relabel() override;
    void Changed() override;
    void PreviewChanged(int row) override;

private:
    void SetPreview(int row);
    void FitColumns();

    HWND title;
    HWND list;
    c_imageList thumbnails;
    c_inspectorPresenter* presenter = nullptr;
    const c_uiMetrics* metrics = nullptr;
};

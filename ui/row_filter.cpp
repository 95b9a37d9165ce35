#include "ui/row_filter.h"

#include <QStringMatcher>
#include <string>

#include "ui/text_convert.h"

QString c_rowFilter::Folded(int listRow) const
{
    // Every row Read Nif-File adds is named after its path's file, so the path alone holds
    // both texts and only half of them is converted and folded; a name that is not part of
    // its path is added. A line break cannot be typed into the filter box, so no match
    // spans both texts.
    const std::string& name = list.Text(listRow, 0);
    const std::string& path = list.Text(listRow, 1);
    QString text = FromCoreText(path);
    if (path.find(name) == std::string::npos) {
        text += QLatin1Char('\n') + FromCoreText(name);
    }
    return text.toCaseFolded();
}

void c_rowFilter::FoldAll()
{
    const int rows = list.RowCount();
    foldedAll = true;
    folded.clear();
    folded.reserve(static_cast<std::size_t>(rows));
    for (int fromBottom = 0; fromBottom < rows; ++fromBottom) {
        folded.push_back(Folded(rows - 1 - fromBottom));
    }
}

void c_rowFilter::Select()
{
    shown.clear();
    if (!Active()) {
        return;
    }
    if (!foldedAll) {
        FoldAll();
    }
    const QStringMatcher matcher(needle, Qt::CaseSensitive);
    for (std::size_t fromBottom = 0; fromBottom < folded.size(); ++fromBottom) {
        if (matcher.indexIn(folded[fromBottom]) >= 0) {
            shown.push_back(static_cast<int>(fromBottom));
        }
    }
}

void c_rowFilter::SetText(const QString& text)
{
    needle = text.toCaseFolded();
    Select();
}

void c_rowFilter::Rebuild()
{
    foldedAll = false;
    folded.clear();
    Select();
}

bool c_rowFilter::TakeTop()
{
    // Folded texts are kept up to date only once they exist.
    if (foldedAll) {
        folded.push_back(Folded(0));
    }
    return Active() && folded.back().contains(needle);
}

void c_rowFilter::ShowTop()
{
    shown.push_back(list.RowCount() - 1);
}

int c_rowFilter::ListRow(int shownRow) const
{
    const int fromBottom = shown[shown.size() - 1 - static_cast<std::size_t>(shownRow)];
    return list.RowCount() - 1 - fromBottom;
}

/*
 * Builds a dialog of fixed size whose parts are placed through DialogRect, without a layout. The
 * constructor does all the work, and OK closes the dialog through accept.
 */
#include "ui/win_info.h"

#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "app/app_state.h"
#include "ui/dialog_units.h"

c_winInfo::c_winInfo(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Info"));
    setFixedSize(DialogRect(*this, 0, 0, 242, 141).size());

    // Parented to the dialog, which deletes it; the same holds for the button, the frame and the
    // labels.
    auto* icon = new QLabel(this);
    // The rectangle is worked out first because the pixmap is asked for at its size.
    const QRect iconRect = DialogRect(*this, 14, 7, 20, 20);
    icon->setPixmap(QIcon(QStringLiteral(":/quillmere.svg")).pixmap(iconRect.size()));
    icon->setGeometry(iconRect);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setGeometry(DialogRect(*this, 182, 119, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    (new QGroupBox(this))->setGeometry(DialogRect(*this, 49, 29, 177, 77));

    // The object name lets findChild reach a label whatever the language of its text.
    const auto addText = [this](const char* objectName, const QString& text, QRect rect) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QString::fromUtf8(objectName));
        // A QLabel centres its text vertically by default, which would move a short text down in
        // its rectangle.
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setGeometry(rect);
    };
    addText("infoName", QStringLiteral("Quillmere"), DialogRect(*this, 52, 11, 91, 10));
    addText("infoNumber", QStringLiteral("1.0.0.0"), DialogRect(*this, 174, 11, 54, 10));
    addText("infoCopy", QStringLiteral("© The Quillmere developers"), DialogRect(*this, 49, 120, 121, 10));
    // The texts break their lines with \r\n; the \r is taken out and the \n left for the label to
    // break at.
    addText("infoText",
            QString::fromUtf8(Lang("Mit dem Quillmere kann man\r\nalle Texturen einer Nif extrahieren\r\num sie z.B. zu "
                                   "retexturieren.\r\n\r\nDie Texturen werden in den Data Ordner\r\nvom Quillmere kopiert.",
                                   "With the Quillmere you can\r\nextract all textures from a nif\r\ne.g. you can replacer this "
                                   "textures.\r\n\r\nThe textures are copied in the data folder\r\nof the Quillmere."))
                .remove(QLatin1Char('\r')),
            DialogRect(*this, 55, 45, 168, 50));
}

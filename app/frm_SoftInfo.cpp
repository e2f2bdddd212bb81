/*
 * Builds the about dialog, entirely in the constructor. It is a framed box with four parts: the
 * program title with its version, a logo, a warning sign shown only for some versions, and a
 * two-line function text that depends on the product. Below these sit the bus library version and
 * an OK button. Colours come from one style sheet keyed to object names: white on navy for NIVRA,
 * black on silver for every other product.
 */
#include "app/frm_SoftInfo.h"

#include "bus/Zugriff.h"
#include "texts/Texte.h"
#include "ui/Edition.h"
#include "ui/Symbole.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

namespace {
// Draws a 40x36 yellow triangle with a black outline and a bold "!" centred in its lower part, on
// a transparent background.
QPixmap Baustelle() {
    QPixmap p(40, 36);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(QPen(Qt::black, 2));
    m.setBrush(QColor(255, 200, 0));
    const QPointF ecken[3] = {QPointF(20, 2), QPointF(38, 34), QPointF(2, 34)};
    m.drawPolygon(ecken, 3);
    QFont f = m.font();
    f.setBold(true);
    f.setPixelSize(20);
    m.setFont(f);
    m.drawText(QRectF(0, 10, 40, 24), Qt::AlignCenter, QStringLiteral("!"));
    return p;
}

// QColor::name gives "#rrggbb", the form the style sheet below takes.
QString Farbe(const QColor &c) {
    return c.name();
}
} // namespace

frm_SoftInfo::frm_SoftInfo(QWidget *eltern, Programmversion version) : QDialog(eltern) {
    setObjectName(QStringLiteral("frm_SoftInfo"));
    // Only the title hint is set, so the frame shows no close or minimise buttons and the dialog
    // is left through OK.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Text 199 with every '&' removed, since a window title shows no mnemonic.
    setWindowTitle(texts::HoleText(199).remove(QLatin1Char('&')));
    const QString produkt = ui::Produktname();
    const bool nivra = produkt == QLatin1String("NIVRA");
    const QColor hintergrund = nivra ? QColor(0, 0, 128) : QColor(192, 192, 192);
    const QColor schrift = nivra ? QColor(Qt::white) : QColor(Qt::black);

    frm_Rahmen = new QFrame(this);
    frm_Rahmen->setObjectName(QStringLiteral("frm_Rahmen"));
    frm_Rahmen->setFrameShape(QFrame::Box);

    lbl_Prog = new QLabel(ProgrammTitel(produkt, version), frm_Rahmen);
    lbl_Prog->setObjectName(QStringLiteral("lbl_Prog"));
    QFont progFont(QStringLiteral("Arial"));
    progFont.setPointSizeF(16.5);
    progFont.setBold(true);
    progFont.setItalic(true);
    lbl_Prog->setFont(progFont);

    pic_LOGO = new QLabel(frm_Rahmen);
    pic_LOGO->setObjectName(QStringLiteral("pic_LOGO"));
    pic_LOGO->setPixmap(nivra ? ui::Logo41() : ui::Symbol(ui::Bild::Programm).pixmap(48, 48));

    pic_Construction = new QLabel(frm_Rahmen);
    pic_Construction->setObjectName(QStringLiteral("pic_Construction"));
    pic_Construction->setPixmap(Baustelle());
    // Shown when the revision is nonzero or the major is below 1; for example, major 1 with
    // revision 0 hides it, and major 0 shows it whatever the revision.
    pic_Construction->setVisible(version.revision != 0 || version.major < 1);

    QString funktion;
    // Only KVXKonfig uses texts 991 and 992; every other product uses 993 and 994, joined by a
    // line break.
    if (produkt == QLatin1String("KVXKonfig")) {
        funktion = texts::HoleText(991) + QLatin1Char('\n') + texts::HoleText(992);
    } else {
        funktion = texts::HoleText(993) + QLatin1Char('\n') + texts::HoleText(994);
    }
    // A doubled ampersand shows as one.
    funktion.replace(QStringLiteral("&&"), QStringLiteral("&"));
    lbl_Function = new QLabel(funktion, frm_Rahmen);
    lbl_Function->setObjectName(QStringLiteral("lbl_Function"));
    lbl_Function->setTextFormat(Qt::PlainText);
    QFont funktionsFont(QStringLiteral("Arial"));
    funktionsFont.setPointSizeF(9);
    lbl_Function->setFont(funktionsFont);

    lbl_dll_Version = new QLabel(bus::HoleDllVersion(), frm_Rahmen);
    lbl_dll_Version->setObjectName(QStringLiteral("lbl_dll_Version"));
    QFont klein(QStringLiteral("Arial"));
    klein.setPointSizeF(7.5);
    lbl_dll_Version->setFont(klein);

    btn_Ok = new QPushButton(texts::HoleText(200), frm_Rahmen);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    // As the default button, it lets Enter accept the dialog.
    btn_Ok->setDefault(true);
    connect(btn_Ok, &QPushButton::clicked, this, &QDialog::accept);

    // The selectors match the setObjectName calls above, and renaming either side drops the
    // colours. The third colour is for the library version: light grey on navy, dark grey on
    // silver.
    setStyleSheet(QStringLiteral("QDialog#frm_SoftInfo, QFrame#frm_Rahmen { background: %1; }"
                                 "QLabel#lbl_Prog, QLabel#lbl_Function { color: %2; }"
                                 "QLabel#lbl_dll_Version { color: %3; }")
                      .arg(Farbe(hintergrund), Farbe(schrift),
                           Farbe(nivra ? QColor(200, 200, 200) : QColor(96, 96, 96))));

    auto *innen = new QVBoxLayout(frm_Rahmen);
    // All distances are given in twips and turned into pixels by ui::Twips, so the margins and
    // gaps scale the same way.
    innen->setContentsMargins(ui::Twips(150), ui::Twips(100), ui::Twips(100), ui::Twips(100));
    innen->setSpacing(0);
    auto *kopf = new QHBoxLayout;
    kopf->addWidget(lbl_Prog);
    kopf->addWidget(pic_LOGO);
    kopf->addWidget(pic_Construction);
    // The stretch keeps the title, logo and sign packed to the left of the heading row.
    kopf->addStretch();
    innen->addLayout(kopf);
    innen->addSpacing(ui::Twips(200));
    innen->addWidget(lbl_Function);
    innen->addSpacing(ui::Twips(300));
    auto *fuss = new QHBoxLayout;
    fuss->addWidget(lbl_dll_Version, 0, Qt::AlignBottom);
    fuss->addStretch();
    fuss->addWidget(btn_Ok, 0, Qt::AlignBottom);
    innen->addLayout(fuss);

    auto *aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(ui::Twips(150), ui::Twips(100), ui::Twips(150), ui::Twips(350));
    aussen->addWidget(frm_Rahmen);
    // Must follow the layout's assembly, since sizeHint reads it; only the width grows, by 500
    // twips, and the size is then fixed.
    setFixedSize(sizeHint().grownBy(QMargins(0, 0, ui::Twips(500), 0)));
}

} // namespace app

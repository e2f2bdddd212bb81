/*
 * Lets the user choose the serial port from the ports that Bus().SearchForComPorts reports, each
 * shown with its stored name. The current ComPort is preselected, with port 2 as the default on a
 * first start. OK opens the chosen port at 4800 baud and 8 bits as a test and closes it again at
 * once. Only when that open succeeds are the port, its name and the status bar updated. On a first
 * start Escape is ignored, because the dialog has no close box.
 */
#include "bus/frm_ConfigCom.h"

#include "bus/BusBibliothek.h"
#include "bus/Zugriff.h"
#include "bus/Zustand.h"
#include "settings/Einstellungen.h"
#include "texts/Texte.h"
#include "ui/Dialoge.h"
#include "ui/Edition.h"
#include "ui/Rahmen.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace bus {

frm_ConfigCom::frm_ConfigCom(QWidget *eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("frm_ConfigCom"));
    // These flags give the dialog a title bar but no close button, so only the buttons or Escape
    // can end it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(texts::HoleText(1));

    cmb_ComPorts = new QComboBox(this);
    cmb_ComPorts->setObjectName(QStringLiteral("cmb_ComPorts"));
    cmb_ComPorts->setMinimumWidth(ui::Twips(3500));
    lbl_newName = new QLabel(texts::HoleText(8), this);
    lbl_newName->setObjectName(QStringLiteral("lbl_newName"));
    txb_PortBezeichnung = new QLineEdit(this);
    txb_PortBezeichnung->setObjectName(QStringLiteral("txb_PortBezeichnung"));
    txb_PortBezeichnung->setMaxLength(50);
    btn_Ok = new QPushButton(texts::HoleText(200), this);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Ok->setDefault(true);
    btn_Cancel = new QPushButton(texts::HoleText(201), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));

    auto *raster = new QGridLayout(this);
    raster->addWidget(cmb_ComPorts, 0, 0, 1, 2);
    raster->addWidget(lbl_newName, 1, 0, 1, 2);
    raster->addWidget(txb_PortBezeichnung, 2, 0, 1, 2);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(btn_Ok);
    knoepfe->addWidget(btn_Cancel);
    raster->addLayout(knoepfe, 3, 0, 1, 2);

    // On a first start the preselection targets port 2, if the search lists it.
    if (settings::ErstStart) {
        ComPort = 2;
    }
    // The 257-entry array matches the buffer the search call fills. The reported count is clamped
    // to 0..257, so a count of -1 gives an empty list and 300 gives 257 entries, never reading
    // past the array.
    std::array<int16_t, 257> ports{};
    int16_t anzahl = 0;
    Bus().SearchForComPorts(ports.data(), anzahl);
    anzahl = static_cast<int16_t>(qBound(0, static_cast<int>(anzahl), 257));
    // If ComPort is not among the ports found, gewaehlt stays 0 and the first entry is selected.
    int gewaehlt = 0;
    for (int i = 0; i < anzahl; ++i) {
        const int p = ports[static_cast<std::size_t>(i)];
        m_ports.append(p);
        // An entry reads, for example, "COM3: " followed by the stored name, or text 8 when no
        // name is stored.
        cmb_ComPorts->addItem(QStringLiteral("COM%1: ").arg(p) +
                              settings::LesePortName(p, texts::HoleText(8)));
        if (p == ComPort) {
            gewaehlt = i;
        }
    }
    if (!m_ports.isEmpty()) {
        cmb_ComPorts->setCurrentIndex(gewaehlt);
        txb_PortBezeichnung->setText(
            settings::LesePortName(m_ports.at(gewaehlt), texts::HoleText(8)));
    }
    // activated fires only on a choice by the user, not on the setCurrentIndex above, so the name
    // box is filled once by hand for the preselection.
    connect(cmb_ComPorts, qOverload<int>(&QComboBox::activated), this,
            &frm_ConfigCom::cmb_ComPorts_Click);
    connect(btn_Ok, &QPushButton::clicked, this, &frm_ConfigCom::btn_Ok_Click);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(sizeHint());
}

void frm_ConfigCom::cmb_ComPorts_Click(int index) {
    // Out-of-range indexes, such as -1 from an empty list, are ignored.
    if (index >= 0 && index < m_ports.size()) {
        txb_PortBezeichnung->setText(settings::LesePortName(m_ports.at(index), texts::HoleText(8)));
    }
}

void frm_ConfigCom::btn_Ok_Click() {
    const int index = cmb_ComPorts->currentIndex();
    if (index < 0 || index >= m_ports.size()) {
        // Without a port in the list there is nothing to open; say so instead of trying port 0.
        ui::dialoge().Meldung(ui::Symbol::Kritisch, ui::Produktname(),
                              texts::HoleText(718) + QStringLiteral(": ") + texts::HoleText(706));
        return;
    }
    const auto port = static_cast<int16_t>(m_ports.at(index));
    // The port is only tested here. It is closed whatever the result, so it is not left open while
    // nothing uses it.
    const int16_t r = Bus().VXOpenCom(port, 4800, 8);
    Bus().VXCloseCom();
    // On a failed open, ComPort, the settings and the name stay as they were, and the dialog stays
    // open for another choice.
    if (r < 0) {
        ui::dialoge().Meldung(ui::Symbol::Kritisch, ui::Produktname(),
                              texts::HoleText(718) + QStringLiteral(": ") + HoleFehlertext(r));
        return;
    }
    ComPort = port;
    settings::SchreibePort(port);
    // The invitation text is no name: stored, it would outlive a change of language.
    if (txb_PortBezeichnung->text() != texts::HoleText(8)) {
        settings::SchreibePortName(port, txb_PortBezeichnung->text());
    }
    // Clearing ErstStart lets Escape cancel this dialog the next time.
    settings::ErstStart = false;
    // The status line is updated only when the main frame exists.
    if (auto *r2 = ui::rahmen()) {
        r2->SetzeStatusCom(texts::HoleText(401) + QString::number(port));
    }
    accept();
}

void frm_ConfigCom::keyPressEvent(QKeyEvent *ereignis) {
    // No close box: Escape means Cancel only when it is not the first start.
    if (ereignis->key() == Qt::Key_Escape && settings::ErstStart) {
        ereignis->ignore();
        return;
    }
    // Other keys, and Escape after the first start, go to QDialog, which turns Escape into reject.
    QDialog::keyPressEvent(ereignis);
}

} // namespace bus

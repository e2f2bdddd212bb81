// The bus trace window while the trace records: what a refresh costs must
// follow the transactions that came, not the rows already on show.
#include "bus/Busmitschnitt.h"
#include "bus/frm_Busmitschnitt.h"
#include "support/Umgebung.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>

#include <set>

namespace {

class Spur : public testhilfe::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        bus::Mitschnitt().Leeren();
    }
    void TearDown() override {
        bus::Mitschnitt().Leeren();
        Umgebung::TearDown();
    }
    // Transactions with addresses 3 and 4 by turns since the trace was
    // cleared, numbered in their data as the trace numbers them.
    static void Aufnehmen(int anzahl) {
        for (int i = 0; i < anzahl; ++i) {
            const qint64 nummer = bus::Mitschnitt().EndeNummer();
            bus::Transaktion t;
            t.Funktion = QStringLiteral("VXTransmit");
            t.Adresse =
                static_cast<int16_t>((nummer - bus::Mitschnitt().ErsteNummer()) % 2 ? 4 : 3);
            t.DatenEin = static_cast<int32_t>(nummer);
            bus::Mitschnitt().Aufnehmen(t);
        }
    }
};

// What one refresh did to the table's rows and cells.
struct Arbeit {
    int eingefuegt = 0;
    int entfernt = 0;
    int geschrieben = 0; // cells rewritten in place
    int neuAufgebaut = 0;
    QObject lauscher; // the connections end with the count
    explicit Arbeit(QAbstractItemModel *m) {
        QObject::connect(m, &QAbstractItemModel::rowsInserted, &lauscher,
                         [this](const QModelIndex &, int a, int b) { eingefuegt += b - a + 1; });
        QObject::connect(m, &QAbstractItemModel::rowsRemoved, &lauscher,
                         [this](const QModelIndex &, int a, int b) { entfernt += b - a + 1; });
        QObject::connect(m, &QAbstractItemModel::dataChanged, &lauscher,
                         [this](const QModelIndex &a, const QModelIndex &b) {
                             geschrieben += (b.row() - a.row() + 1) * (b.column() - a.column() + 1);
                         });
        QObject::connect(m, &QAbstractItemModel::modelReset, &lauscher, [this] { ++neuAufgebaut; });
        QObject::connect(m, &QAbstractItemModel::layoutChanged, &lauscher,
                         [this] { ++neuAufgebaut; });
    }
};

TEST_F(Spur, ARefreshAddsTheNewRowsAndDropsOnlyWhatNoLongerFits) {
    struct Fall {
        const char *name;
        const char *adresse; // in the filter box
        int vorher;          // recorded before the first refresh
        bool leeren;         // the trace is cleared before the next entries
        int neu;             // recorded before the second refresh
        int zeilen, eingefuegt, entfernt;
        int erste, letzte; // numbers of the first and last row shown
    };
    const Fall faelle[] = {
        {"new entries are appended", "", 100, false, 7, 107, 7, 0, 0, 106},
        {"a full table drops its oldest rows", "", 2500, false, 7, 2000, 7, 7, 507, 2506},
        {"only what passes the filter is added", "3", 2500, false, 7, 1254, 4, 0, 0, 2506},
        {"a burst larger than the table costs one tableful", "", 100, false, 5000, 2000, 2000, 100,
         3100, 5099},
        {"clearing takes every row away", "", 2500, true, 3, 3, 3, 2000, 2500, 2502},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        bus::Mitschnitt().Leeren();
        const qint64 basis = bus::Mitschnitt().EndeNummer();
        bus::frm_Busmitschnitt fenster;
        fenster.txb_Adresse->setText(QString::fromLatin1(f.adresse));
        Aufnehmen(f.vorher);
        fenster.Anzeigen();
        QAbstractItemModel *m = fenster.grd_Mitschnitt->model();
        const Arbeit arbeit(m);
        if (f.leeren) {
            bus::Mitschnitt().Leeren();
        }
        Aufnehmen(f.neu);
        fenster.Anzeigen();
        EXPECT_EQ(m->rowCount(), f.zeilen);
        EXPECT_EQ(arbeit.eingefuegt, f.eingefuegt);
        EXPECT_EQ(arbeit.entfernt, f.entfernt);
        EXPECT_EQ(arbeit.geschrieben, 0);
        EXPECT_EQ(arbeit.neuAufgebaut, 0);
        ASSERT_GT(m->rowCount(), 0);
        const int datenEin = 5;
        EXPECT_EQ(m->index(0, datenEin).data().toLongLong(), basis + f.erste);
        EXPECT_EQ(m->index(m->rowCount() - 1, datenEin).data().toLongLong(), basis + f.letzte);
    }
}

// Records the rows a view measures or paints.
class Leser : public QStyledItemDelegate {
public:
    std::set<int> zeilen;
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &index) const override {
        const_cast<Leser *>(this)->zeilen.insert(index.row());
        return QStyledItemDelegate::sizeHint(o, index);
    }
    void paint(QPainter *p, const QStyleOptionViewItem &o,
               const QModelIndex &index) const override {
        const_cast<Leser *>(this)->zeilen.insert(index.row());
        QStyledItemDelegate::paint(p, o, index);
    }
};

// Neither opening the window on a full trace nor a refresh measures the
// rows off screen.
TEST_F(Spur, TheTableLooksOnlyAtTheRowsInSight) {
    Leser leser;
    bus::frm_Busmitschnitt fenster;
    fenster.grd_Mitschnitt->setItemDelegate(&leser);
    Aufnehmen(2500);
    fenster.Anzeigen();
    fenster.show();
    QApplication::processEvents();
    Aufnehmen(40);
    fenster.Anzeigen();
    QApplication::processEvents();
    ASSERT_FALSE(leser.zeilen.empty()) << "the table was painted";
    EXPECT_EQ(*leser.zeilen.rbegin(), 1999) << "the newest row is in sight";
    EXPECT_LE(leser.zeilen.size(), 60u) << "looked at row " << *leser.zeilen.begin();
}

} // namespace

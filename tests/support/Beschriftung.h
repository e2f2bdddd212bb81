// Captions cut short on a page as it stands: a button or a one-line label
// narrower than its text asks, a wrapping label shorter than its lines, a
// control reaching out of a parent that clips it, a column header narrower
// than its title. Shared by the layout tests and the screenshot tool.
#pragma once

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QStringList>
#include <QTableView>

namespace testhilfe {

inline QStringList GekuerzteBeschriftungen(const QWidget &seite) {
    QStringList gekuerzt;
    for (const QWidget *w : seite.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&seite)) {
            continue;
        }
        const auto *knopf = qobject_cast<const QAbstractButton *>(w);
        const auto *label = qobject_cast<const QLabel *>(w);
        const QString name = w->objectName().isEmpty()
                                 ? QString::fromLatin1(w->metaObject()->className())
                                 : w->objectName();
        if ((knopf && !knopf->text().isEmpty()) || (label && !label->text().isEmpty())) {
            const QString text = knopf ? knopf->text() : label->text();
            if (label && label->wordWrap() ? label->heightForWidth(w->width()) > w->height()
                                           : w->sizeHint().width() > w->width()) {
                gekuerzt << QStringLiteral("%1 \"%2\" %3x%4 for %5x%6")
                                .arg(name, text)
                                .arg(w->width())
                                .arg(w->height())
                                .arg(w->sizeHint().width())
                                .arg(label && label->wordWrap() ? label->heightForWidth(w->width())
                                                                : w->sizeHint().height());
            }
            for (const QWidget *p = w->parentWidget(); p && p != seite.parentWidget();
                 p = p->parentWidget()) {
                const QRect r(w->mapTo(p, QPoint(0, 0)), w->size());
                if (!p->rect().contains(r)) {
                    gekuerzt
                        << QStringLiteral("%1 \"%2\" out of %3").arg(name, text, p->objectName());
                    break;
                }
            }
        }
        if (const auto *tabelle = qobject_cast<const QTableView *>(w)) {
            const QHeaderView *kopf = tabelle->horizontalHeader();
            for (int s = 0; kopf->isVisible() && s < kopf->count(); ++s) {
                if (!kopf->isSectionHidden(s) && kopf->sectionSize(s) < kopf->sectionSizeHint(s)) {
                    gekuerzt << QStringLiteral("%1 column %2 \"%3\" %4 for %5")
                                    .arg(name)
                                    .arg(s)
                                    .arg(tabelle->model()->headerData(s, Qt::Horizontal).toString())
                                    .arg(kopf->sectionSize(s))
                                    .arg(kopf->sectionSizeHint(s));
                }
            }
        }
    }
    return gekuerzt;
}

} // namespace testhilfe

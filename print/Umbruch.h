// Wrapping a comment into lines that fit the printable width: at a blank or
// a punctuation mark where the line has one, else wherever it must.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace print {

// Lines of the comment, each no wider than `breite` as `breiteVon` measures
// it (a single character wider than the page still gets its own line).
QStringList UmbrocheneZeilen(const QString &kommentar, double breite,
                             const std::function<double(const QString &)> &breiteVon);

} // namespace print

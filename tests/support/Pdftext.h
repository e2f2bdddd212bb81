// The text of a PDF file as a reader sees it: pdftotext's layout, with the
// font's ligatures back as plain letters.
#pragma once

#include <QProcess>
#include <QString>

namespace testhilfe {

inline QString PdfText(const QString &pfad) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pfad, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput())
        .replace(QChar(0xFB01), QLatin1String("fi"))
        .replace(QChar(0xFB02), QLatin1String("fl"));
}

} // namespace testhilfe

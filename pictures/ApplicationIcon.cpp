#include "ApplicationIcon.h"

#include <QFile>

QIcon fnApplicationIcon()
{
    QIcon icon;
    for (const char *size : {"16", "32", "48", "64"}) {
        const QString file = QStringLiteral(":/pictures/wendrel%1.png").arg(QLatin1String(size));
        if (QFile::exists(file))
            icon.addFile(file);
    }
    return icon;
}

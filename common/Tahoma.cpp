#include "Tahoma.h"

#include <QFile>
#include <QFontDatabase>

QString fnTahomaFile(const char *file)
{
    return QLatin1String(TahomaFolder) + QLatin1String(file);
}

bool fnLoadTahoma()
{
    static const bool loaded = [] {
        bool all = true;
        for (const char *file : {"tahoma.ttf", "tahomabd.ttf"}) {
            const QString path = fnTahomaFile(file);
            const int id = QFile::exists(path) ? QFontDatabase::addApplicationFont(path) : -1;
            all = all && id >= 0
                    && QFontDatabase::applicationFontFamilies(id).contains(
                            QStringLiteral("Tahoma"));
        }
        return all;
    }();
    return loaded;
}

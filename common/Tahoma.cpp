#include "Tahoma.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>

QString fnTahomaFile(const char *file)
{
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath() + QStringLiteral("/fonts/") + QLatin1String(file);
#else
    return QLatin1String(TahomaFolder) + QLatin1String(file);
#endif
}

bool fnLoadTahoma()
{
    static const bool loaded = [] {
#ifdef Q_OS_WIN
        if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
            return true;
#endif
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

QFont fnInterfaceFont(int pointSize)
{
    QFont font(QStringLiteral("Tahoma"), pointSize);
#ifdef Q_OS_WIN
    font.setHintingPreference(QFont::PreferVerticalHinting);
#endif
    return font;
}

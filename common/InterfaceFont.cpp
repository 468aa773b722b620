#include "InterfaceFont.h"

QFont fnInterfaceFont(int pointSize)
{
    QFont font(QStringLiteral("Tahoma"), pointSize);
#ifdef Q_OS_WIN
    font.setHintingPreference(QFont::PreferVerticalHinting);
#endif
    return font;
}

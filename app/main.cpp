#include "MainForm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    // Text is drawn by FreeType, as on Linux: the same glyphs and advances wherever the
    // program runs. A platform the user chose is left alone.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
    QApplication app(argc, argv);
    prSetupApplication();
    TMyFormMain form;
    form.show();
    return QApplication::exec();
}

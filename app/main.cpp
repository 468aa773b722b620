#include "MainForm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    prSetupApplication();
    TMyFormMain form;
    form.show();
    return QApplication::exec();
}

#include "CreateTransformerSimple.h"

#include "app/MainForm.h"

#include <QTabWidget>

QVector<TMyTrans *> TransRegistry;

TMyTrans::TMyTrans(QObject *owner)
    : QObject(owner)
{
}

void prCreateTransPage()
{
    const int i = MyFormMain->pageControl()->currentIndex();
    TransRegistry.resize(i + 1);
    TransRegistry[i] = new TMyTrans(MyFormMain->newestTabSheet());
    TransRegistry[i]->setObjectName(QStringLiteral("Trans%1").arg(i));
}

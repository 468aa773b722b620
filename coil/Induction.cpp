#include "Induction.h"

#include "app/MainForm.h"

#include <QTabWidget>

QVector<TMyInduction *> InductionRegistry;

TMyInduction::TMyInduction(QObject *owner)
    : QObject(owner)
{
}

void prCreateInductionPage()
{
    const int i = MyFormMain->pageControl()->currentIndex();
    InductionRegistry.resize(i + 1);
    InductionRegistry[i] = new TMyInduction(MyFormMain->newestTabSheet());
    InductionRegistry[i]->setObjectName(QStringLiteral("Induct%1").arg(i));
}

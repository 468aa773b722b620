#pragma once
// The coil page: TMyInduction builds the page's controls on the newest tab sheet and binds
// them to the window-free coil calculation (CoilCalc.h).

#include <QObject>
#include <QVector>

class TMyInduction : public QObject
{
    Q_OBJECT
public:
    explicit TMyInduction(QObject *owner);
};

// Builds a coil page on the active (newest) tab page.
void prCreateInductionPage();

// The coil calculator of each page, indexed by page; other pages' entries are null.
extern QVector<TMyInduction *> InductionRegistry;

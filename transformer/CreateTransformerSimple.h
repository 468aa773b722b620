#pragma once
// The transformer page: TMyTrans builds the page's controls on the newest tab sheet and
// binds them to the window-free calculation (TransformerCalc.h).

#include <QObject>
#include <QVector>

class TMyTrans : public QObject
{
    Q_OBJECT
public:
    explicit TMyTrans(QObject *owner);
};

// Builds a transformer page on the active (newest) tab page.
void prCreateTransPage();

// The transformer calculator of each page, indexed by page; other pages' entries are null.
extern QVector<TMyTrans *> TransRegistry;

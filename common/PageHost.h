#pragma once
// What a calculator page needs of the window that holds it.
//
// A page builder gets the host and builds on the host's newest tab sheet, which the host has
// just appended and made active. Afterwards the page reaches its window only through this
// interface: it shows its status text, closes its tab and borrows the stored pictures. The
// main window implements it; a page test can build a page against a small stand-in. The
// interface holds no widgets of the window's own, so a page never reaches into the window's
// page control, status bar or menu.

#include "StoredPicture.h"

#include <QSize>
#include <QString>

class QImage;
class QWidget;

class TMyPageHost
{
public:
    virtual ~TMyPageHost() = default;

    // The tab page made last; page builders use it as owner and parent of their controls.
    virtual QWidget *fnNewestTabSheet() const = 0;
    // The index of the active tab page, which is fixed for a page's whole life.
    virtual int fnActivePageIndex() const = 0;
    // The size of the page control that shows the tab pages.
    virtual QSize fnPageControlSize() const = 0;
    // Sets the caption of the tab of page `index`.
    virtual void prSetTabCaption(int index, const QString &caption) = 0;
    // Makes `text` the active page's status text and shows it.
    virtual void prNewTextStatusBar(const QString &text) = 0;
    // Hides the active page's tab.
    virtual void prClosePage() = 0;
    // A stored picture, scrambled as it is stored.
    virtual const QImage &fnStoredPicture(PictureId id) const = 0;

protected:
    TMyPageHost() = default;
    TMyPageHost(const TMyPageHost &) = default;
    TMyPageHost &operator=(const TMyPageHost &) = default;
};

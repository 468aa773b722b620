#pragma once
// The coil page: TMyInduction builds the page's controls on the host's newest tab sheet and
// binds them to the window-free coil calculation (CoilCalc.h); the choices and the drawings'
// field places come from CoilLayouts.h.
//
// Data flow: the eight numeric fields hold the coil's values as texts. On Calculate, on Enter
// in a field and on every choice of coil type or direction, prCalcInduction copies the texts
// into a CoilModel, lets Coil::prCalcInduction compute, writes the result field back and hands
// the status text to the host. While the user types on the multi-layer coil, prEditChangeInd
// lets Coil::fnCoilLinkage keep the diameter pairs (D1, D2) and (Dk, H) in step and writes back
// the fields it changed. The page keeps no value of its own: everything lives in the fields'
// texts.

#include <QObject>
#include <QVector>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class TMyNumberEdit;
class TMyPageHost;
struct CoilLayout;

class TMyInduction : public QObject
{
    Q_OBJECT
public:
    TMyInduction(QObject *owner, TMyPageHost &host);

    // Left panel: the heading and the five coil-type choices with their pictures.
    void prCreatePanelCoil();
    // Right panel: the direction choice, the eight fields, the captions and the drawing; ends
    // by laying out the single-layer coil and calculating.
    void prCreatePanelInduction();
    // One numeric field on the right panel: flat, frameless, 26 x 14, "0", 4 typed characters.
    void prCreateEdit(TMyNumberEdit *&edit, const QString &name);

    // Coil-type choices: lay the page out for the coil and calculate.
    void prSetOneSloi();
    void prSetManySloi();
    // Choices of coil types without a calculation; their buttons stay disabled.
    void prSetPloskKrug();
    void prSetPloskKvadr();
    void prSetCoilTor();
    // Direction choice: makes the wanted quantity's field the read-only result, then calculates.
    void prSetRbInd();
    // Reads the fields, calculates, writes the result field and shows the status text.
    void prCalcInduction();
    // Change of a numeric field: the live filter, then on the multi-layer coil the diameter
    // linkage for the field the user is typing in.
    void prEditChangeInd(TMyNumberEdit *edit);
    // Enter in a numeric field calculates.
    void prEditEnter();

    QPushButton *btnClose = nullptr;
    QPushButton *btnCalc = nullptr;
    QFrame *PanelCoil = nullptr;
    QFrame *PanelInduction = nullptr;
    QRadioButton *rbCoilOneSloi = nullptr;
    QRadioButton *rbCoilManySloi = nullptr;
    QRadioButton *rbCoilPloskKrug = nullptr;
    QRadioButton *rbCoilPloskKvadr = nullptr;
    QRadioButton *rbCoilTor = nullptr;
    QRadioButton *rbInd = nullptr;
    QRadioButton *rbN = nullptr;
    TMyNumberEdit *editN = nullptr;
    TMyNumberEdit *editDk = nullptr;
    TMyNumberEdit *editDp = nullptr;
    TMyNumberEdit *editL = nullptr;
    TMyNumberEdit *editInd = nullptr;
    TMyNumberEdit *editD1 = nullptr;
    TMyNumberEdit *editD2 = nullptr;
    TMyNumberEdit *editH = nullptr;
    QLabel *imageInduction = nullptr;
    QLabel *imageSelect1 = nullptr;
    QLabel *imageSelect2 = nullptr;
    QLabel *imageSelect3 = nullptr;
    QLabel *imageSelect4 = nullptr;
    QLabel *imageSelect5 = nullptr;
    QLabel *labelZagolovok = nullptr;
    QLabel *labelSelectCoil = nullptr;
    QLabel *labelDlinKat = nullptr;
    QLabel *labelDiamKat = nullptr;
    QLabel *labelDiamProv = nullptr;

private:
    void prSetCoilLayout(const CoilLayout &layout);

    TMyPageHost &m_host;
};

// Builds a coil page on the host's active (newest) tab page.
void prCreateInductionPage(TMyPageHost &host);

// The coil calculator of each page, indexed by page; other pages' entries are null.
extern QVector<TMyInduction *> InductionRegistry;

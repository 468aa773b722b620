#pragma once
// The transformer page.
//
// prCreateTransPage builds one TMyTrans on the host's newest tab sheet: five panels
// (calculation mode, core type, electrical inputs over a picture, core drawing with its
// dimension and result fields, winding table) and two buttons, all placed by fixed pixel
// offsets while the page is hidden. TMyTrans holds nothing but references to those controls
// and to its host: every value lives in a field's or a cell's text. A calculation copies the
// texts into a TransModel, runs the window-free calculation of TransformerCalc.h, writes the
// texts back through the fields (so each changed field runs its live filter), shows the
// error marks and hands the status text to the host. The core types' pictures, field places
// and thickness lists come from CoreTypes.h.

#include "CoreTypes.h"
#include "common/StringGrid.h"

#include <QObject>
#include <QVector>

class QComboBox;
class QFrame;
class QLabel;
class QPainter;
class QPushButton;
class QRadioButton;
class QRect;
class TMyNumberEdit;
class TMyPageHost;

class TMyTrans : public QObject
{
    Q_OBJECT
public:
    TMyTrans(QObject *owner, TMyPageHost &host);

    // The page's controls, made by the page construction.
    QPushButton *btnClose = nullptr;
    QPushButton *btnCalc = nullptr;
    QFrame *PanelTrans = nullptr;
    QFrame *PanelSerd = nullptr;
    QFrame *PanelCoreShape = nullptr;
    QFrame *PanelTransInput = nullptr;
    QFrame *PanelTransOutput = nullptr;
    QRadioButton *rbTransSimple = nullptr;
    QRadioButton *rbTransAdv = nullptr;
    QRadioButton *rbSerdLamEI = nullptr;
    QRadioButton *rbSerdLentEI = nullptr;
    QRadioButton *rbSerdLamUI = nullptr;
    QRadioButton *rbSerdLentUI = nullptr;
    QRadioButton *rbSerdO = nullptr;
    QLabel *imageTrans = nullptr;
    QLabel *imageTransInput = nullptr;
    TMyNumberEdit *editA = nullptr;
    TMyNumberEdit *editH = nullptr;
    TMyNumberEdit *editB = nullptr;
    TMyNumberEdit *editC = nullptr;
    TMyNumberEdit *editDmax = nullptr;
    TMyNumberEdit *editDmin = nullptr;
    TMyNumberEdit *editSc = nullptr;
    TMyNumberEdit *editSw = nullptr;
    TMyNumberEdit *editPmax = nullptr;
    TMyNumberEdit *editPtr = nullptr;
    TMyNumberEdit *editVp = nullptr;
    TMyNumberEdit *editF = nullptr;
    TMyNumberEdit *editBi = nullptr;
    TMyNumberEdit *editJ = nullptr;
    TMyNumberEdit *editKPD = nullptr;
    TMyNumberEdit *editKc = nullptr;
    TMyNumberEdit *editKw = nullptr;
    TMyStringGrid *sgTransOutput = nullptr;
    QLabel *labelInputParam = nullptr;
    QLabel *labelVolt = nullptr;
    QLabel *labelHertz = nullptr;
    QLabel *labelTesla = nullptr;
    QLabel *labelAmm2 = nullptr;
    QLabel *labelListThickness = nullptr;
    QComboBox *comboThickness = nullptr;

    // Page construction, in the order prCreateTransPage runs them.
    void prCreatePanelTransAndSerd();
    void prCreatePanelTransInput();
    void prCreatePanelCoreShape();
    void prCreatePanelTransOutput();
    // Makes one numeric field on `panel` with the common settings and handlers and stores it
    // in `slot` (one of the edit... members, whose name it gets).
    void prCreateEdit(TMyNumberEdit *&slot, QWidget *panel);
    // Places and sizes the winding-table panel and grid and sets the column widths.
    void prRazmerPanelTransOutput();
    // Sizes the table, places the buttons and runs the EI laminated set-up once.
    void prTransRazmer();

    // Core-type set-ups (the radio buttons' click handlers): picture, field placement,
    // thickness list, core fill factor, calculation.
    void prSetEILam();
    void prSetEILenta();
    void prSetUILam();
    void prSetUILenta();
    void prSetTor();
    // The thickness list's change handler: the chosen entry's fill factor into editKc.
    void prGetComboText();

    // Runs the calculation on the page's texts and shows the results, marks and status.
    void prCalcOnPage();
    // Writes the default electrical inputs and zeroes the winding table.
    void prInitDataTrans();

    // Winding-table handlers.
    // Only the ten input cells may become current; editing is on exactly after such a move.
    void prTransOutputSelectCell(TMyStringGrid *grid, int column, int row, bool &canSelect);
    // Paints one cell over the default drawing; `painter`'s brush holds the default fill
    // colour and its pen the default text colour.
    void prOnDrawCell(TMyStringGrid *grid, int column, int row, const QRect &rect,
                      TGridDrawState state, QPainter *painter);
    // Filters each change of the in-place editor's text (already stored in the cell).
    void prTransOutputSetEditText(TMyStringGrid *grid, int column, int row, const QString &text);
    // Leaving the table: no cell is current or selected.
    void prOnExitStringGrid(TMyStringGrid *grid);

    // Numeric-field handlers.
    // Any change of the text: the live filter.
    void prEditChangeTr(TMyNumberEdit *field);
    // The field received the focus: its error mark goes.
    void prEditOnEnter(TMyNumberEdit *field);
    // A key pressed in the field: Enter (carriage return) calculates.
    void prEditEnter(TMyNumberEdit *field, QChar &key);

private:
    void prSetCoreType(CoreType core);
    // The core type whose button is checked, if any.
    std::optional<CoreType> fnCheckedCore() const;
    // The seventeen fields in the order of TransField.
    QVector<TMyNumberEdit *> fnFields() const;

    TMyPageHost &m_host;
};

// Builds a transformer page on the host's active (newest) tab page.
void prCreateTransPage(TMyPageHost &host);

// The transformer calculator of each page, indexed by page; other pages' entries are null.
extern QVector<TMyTrans *> TransRegistry;

#include "CreateTransformerSimple.h"

#include "TransformerCalc.h"
#include "app/MainForm.h"
#include "common/MultiLanguage.h"
#include "common/NumericEdit.h"
#include "common/NumericField.h"
#include "common/PictureView.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>

#include <array>
#include <cmath>

QVector<TMyTrans *> TransRegistry;

namespace {

// Default sizes of the page's controls.
constexpr int RadioHeight = 17;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int EditWidth = 20;
constexpr int EditHeight = 14;
constexpr int WideEditWidth = 30;
constexpr int DimensionLimit = 3;
constexpr int WideLimit = 5;
constexpr int GridRowHeight = 24; // a cell's height, without its grid line
constexpr int GridLineWidth = 1;
constexpr int GridBorder = 2; // sunken border on each side of the grid
// Sizes of the stored pictures, used should a picture be missing.
constexpr QSize CorePictureSize(560, 220);
constexpr QSize InputPictureSize(180, 220);

QSize fnPictureSize(const QImage &picture, QSize fallback)
{
    return picture.isNull() ? fallback : picture.size();
}

bool fnIsInputCell(int column, int row)
{
    return (column == 1 || column == 2) && row >= 2;
}

QFrame *fnNewPanel(QWidget *parent, const QString &name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    panel->setPalette(p);
    panel->setGeometry(0, 0, 185, 41);
    return panel;
}

QRadioButton *fnNewRadio(QWidget *parent, const QString &name, int text)
{
    auto *radio = new QRadioButton(fnLangString(text), parent);
    radio->setObjectName(name);
    return radio;
}

QLabel *fnNewLabel(QWidget *parent, const QString &name, int text)
{
    auto *label = new QLabel(fnLangString(text), parent);
    label->setObjectName(name);
    label->adjustSize();
    return label;
}

// Current-cell guard of the winding table: every move of the current cell to a cell asks
// prTransOutputSelectCell first, and a refused move changes neither the current cell nor
// the selection. Clearing (an invalid index) and the initial current cell bypass it.
class TransSelectionModel : public QItemSelectionModel
{
public:
    TransSelectionModel(QAbstractItemModel *model, TMyTrans *trans, QTableWidget *grid)
        : QItemSelectionModel(model, grid)
        , m_trans(trans)
        , m_grid(grid)
    { }

    using QItemSelectionModel::select;

    void setCurrentIndex(const QModelIndex &index,
                         QItemSelectionModel::SelectionFlags command) override
    {
        if (!m_bypass && index.isValid()) {
            bool canSelect = true;
            m_trans->prTransOutputSelectCell(m_grid, index.column(), index.row(), canSelect);
            if (!canSelect)
                return;
        }
        QItemSelectionModel::setCurrentIndex(index, command);
    }

    void select(const QItemSelection &selection,
                QItemSelectionModel::SelectionFlags command) override
    {
        const QModelIndexList indexes = selection.indexes();
        for (const QModelIndex &index : indexes) {
            if (!fnIsInputCell(index.column(), index.row()))
                return;
        }
        QItemSelectionModel::select(selection, command);
    }

    // Sets the current cell without asking the select handler.
    void setCurrentDirectly(const QModelIndex &index)
    {
        m_bypass = true;
        QItemSelectionModel::setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        m_bypass = false;
    }

private:
    TMyTrans *m_trans;
    QTableWidget *m_grid;
    bool m_bypass = false;
};

// The winding table's grid: an editor opens only on the current cell, and leaving the grid
// (with its in-place editor) for another widget of the program runs prOnExitStringGrid.
class TransGrid : public QTableWidget
{
public:
    TransGrid(int rows, int columns, QWidget *parent, TMyTrans *trans)
        : QTableWidget(rows, columns, parent)
        , m_trans(trans)
    {
        prWatchFocus();
    }

    // An open editor goes with the grid's children, after this class's members are gone; its
    // destroyed signal on the way must not reach them any more.
    ~TransGrid() override
    {
        for (QWidget *editor : std::as_const(m_editors))
            disconnect(editor, &QObject::destroyed, this, nullptr);
    }

    // Closes the in-place editor, keeping what was typed.
    void prCloseEditor()
    {
        if (state() != QAbstractItemView::EditingState)
            return;
        if (QWidget *editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

    // Called by the delegate for every in-place editor it makes.
    void prEditorOpened(QWidget *editor)
    {
        m_editors.insert(editor);
        connect(editor, &QObject::destroyed, this,
                [this](QObject *gone) { m_editors.remove(static_cast<QWidget *>(gone)); });
    }

protected:
    bool edit(const QModelIndex &index, QAbstractItemView::EditTrigger trigger,
              QEvent *event) override
    {
        if (index != currentIndex())
            return false;
        return QTableWidget::edit(index, trigger, event);
    }

    // Enter in the editor commits and closes it through a queued call; should the editor
    // have been closed (or deleted) in the meantime, for instance because the user clicked
    // elsewhere first, that late call must not touch it.
    void commitData(QWidget *editor) override
    {
        if (m_editors.contains(editor))
            QTableWidget::commitData(editor);
    }

    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        if (!m_editors.contains(editor))
            return;
        m_editors.remove(editor);
        // The closed editor is deleted later, possibly only with the grid itself.
        disconnect(editor, &QObject::destroyed, this, nullptr);
        // Tab in the editor leaves the table, as Tab does in the table itself, instead of
        // moving the editor to the next cell.
        const bool tabbing = hint == QAbstractItemDelegate::EditNextItem
                || hint == QAbstractItemDelegate::EditPreviousItem;
        QTableWidget::closeEditor(editor, tabbing ? QAbstractItemDelegate::NoHint : hint);
        if (tabbing)
            focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
    }

private:
    // The grid that holds `widget` (the grid itself or its in-place editor), if any.
    static TransGrid *fnGridOf(QWidget *widget)
    {
        for (; widget; widget = widget->parentWidget()) {
            if (auto *grid = dynamic_cast<TransGrid *>(widget))
                return grid;
        }
        return nullptr;
    }

    // One watch for the whole application, not one per grid, so that a focus change costs
    // the same however many pages are open: when the focus moves from a grid (or its
    // editor) to another widget of the program, that grid runs its focus-leave handler.
    static void prWatchFocus()
    {
        static QPointer<QCoreApplication> watched;
        if (watched == QCoreApplication::instance())
            return;
        watched = QCoreApplication::instance();
        connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *old, QWidget *now) {
            if (!old || !now)
                return;
            TransGrid *grid = fnGridOf(old);
            if (grid && fnGridOf(now) != grid)
                grid->m_trans->prOnExitStringGrid(grid);
        });
    }

    TMyTrans *m_trans;
    QSet<QWidget *> m_editors;
};

// Painting and in-place editing of the winding table's cells.
class TransGridDelegate : public QStyledItemDelegate
{
public:
    TransGridDelegate(TMyTrans *trans, TransGrid *grid)
        : QStyledItemDelegate(grid)
        , m_trans(trans)
        , m_grid(grid)
    { }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const int column = index.column();
        const int row = index.row();
        const bool current = index == m_grid->currentIndex();
        TGridDrawState state;
        if (current || (option.state & QStyle::State_Selected))
            state |= gdSelected;
        if (current && m_grid->hasFocus())
            state |= gdFocused;
        if (column == 0 || row == 0)
            state |= gdFixed;

        // The default drawing's choice: caption cells in the button face, a selected cell of
        // a grid without the focus highlighted, every other cell in the window colour.
        const QPalette &pal = m_grid->palette();
        QColor fill = pal.color(QPalette::Base);
        QColor text = pal.color(QPalette::Text);
        if (state & gdFixed) {
            fill = pal.color(QPalette::Button);
            text = pal.color(QPalette::ButtonText);
        } else if ((state & gdSelected) && !(state & gdFocused)) {
            fill = pal.color(QPalette::Highlight);
            text = pal.color(QPalette::HighlightedText);
        }

        painter->save();
        painter->setBrush(fill);
        painter->setPen(text);
        painter->setFont(m_grid->font());
        m_trans->prOnDrawCell(m_grid, column, row, option.rect, state, painter);
        painter->restore();

        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.initFrom(m_grid);
            focus.rect = option.rect.adjusted(1, 1, -1, -1);
            focus.backgroundColor = fill;
            m_grid->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, m_grid);
        }
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        m_grid->prEditorOpened(editor);
        const QPersistentModelIndex cell(index);
        connect(editor, &QLineEdit::textChanged, editor, [this, editor, cell] {
            if (!cell.isValid())
                return;
            QTableWidgetItem *item = m_grid->item(cell.row(), cell.column());
            // A paste, drop, undo or redo that brings in several characters and leaves an
            // unreadable text is refused whole: the editor gets the cell's text back.
            if (const auto refused = fnRefusedChange(item ? item->text() : QString(),
                                                     {editor->text(), editor->cursorPosition()})) {
                const QSignalBlocker blocker(editor);
                editor->setText(refused->text);
                editor->setCursorPosition(refused->caret);
                return;
            }
            // The cell holds the editor's text before the handler sees it.
            if (item)
                item->setText(editor->text());
            m_trans->prTransOutputSetEditText(m_grid, cell.column(), cell.row(), editor->text());
        });
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (!line)
            return;
        const QString text = index.data(Qt::EditRole).toString();
        if (line->text() == text)
            return;
        const QSignalBlocker blocker(line);
        line->setText(text);
    }

private:
    TMyTrans *m_trans;
    TransGrid *m_grid;
};

constexpr QAbstractItemView::EditTriggers GridEditing = QAbstractItemView::DoubleClicked
        | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed;

// Field placement over the core drawing, (left, top) from the drawing's top-left corner, in
// the order A, H, B, C, Dmax, Dmin, Sc, Sw, Pmax, Ptr; (-1, -1) is a hidden field.
using CorePlacement = std::array<QPoint, 10>;
constexpr QPoint Hidden(-1, -1);
// clang-format off
constexpr CorePlacement EIPlacement {QPoint(189, 200), QPoint(293, 188), QPoint(38, 104),
    QPoint(130, 200), Hidden, Hidden, QPoint(467, 20), QPoint(467, 56), QPoint(427, 145),
    QPoint(427, 181)};
constexpr CorePlacement UIPlacement {QPoint(223, 200), QPoint(289, 191), QPoint(67, 97),
    QPoint(164, 200), Hidden, Hidden, QPoint(467, 20), QPoint(467, 56), QPoint(427, 145),
    QPoint(427, 181)};
constexpr CorePlacement ToroidPlacement {Hidden, QPoint(310, 125), Hidden, Hidden,
    QPoint(160, 42), QPoint(59, 155), QPoint(476, 20), QPoint(476, 56), QPoint(427, 145),
    QPoint(427, 181)};
// clang-format on

// The edit... members in the order of TransField.
constexpr std::array<TMyNumberEdit * TMyTrans::*, TransFieldCount> FieldMembers {
        &TMyTrans::editA,    &TMyTrans::editH,    &TMyTrans::editB,  &TMyTrans::editC,
        &TMyTrans::editDmax, &TMyTrans::editDmin, &TMyTrans::editSc, &TMyTrans::editSw,
        &TMyTrans::editPmax, &TMyTrans::editPtr,  &TMyTrans::editVp, &TMyTrans::editF,
        &TMyTrans::editKPD,  &TMyTrans::editBi,   &TMyTrans::editJ,  &TMyTrans::editKc,
        &TMyTrans::editKw};

} // namespace

TMyTrans::TMyTrans(QObject *owner)
    : QObject(owner)
{ }

QVector<TMyNumberEdit *> TMyTrans::fnFields() const
{
    QVector<TMyNumberEdit *> fields;
    fields.reserve(TransFieldCount);
    for (TMyNumberEdit *TMyTrans::*member : FieldMembers)
        fields.append(this->*member);
    return fields;
}

// ---------------------------------------------------------------------------------------
// Page construction

void prCreateTransPage()
{
    QTabWidget *pages = MyFormMain->pageControl();
    QWidget *sheet = MyFormMain->newestTabSheet();
    const int i = pages->currentIndex();
    TransRegistry.resize(i + 1);
    auto *trans = new TMyTrans(sheet);
    TransRegistry[i] = trans;
    trans->setObjectName(QStringLiteral("Trans") + QString::number(i));

    // Built hidden, so that neither a half-built page nor the first calculation's values
    // before the defaults are ever seen.
    sheet->hide();
    pages->setTabText(i, fnLangString(701) + QString::number(i));

    trans->prCreatePanelTransAndSerd();
    trans->prCreatePanelTransInput();
    trans->prCreatePanelCoreShape();
    trans->prCreatePanelTransOutput();

    trans->btnCalc = new QPushButton(fnLangString(502), sheet);
    trans->btnCalc->setObjectName(QStringLiteral("btnCalc"));
    trans->btnCalc->resize(ButtonWidth, ButtonHeight);
    QObject::connect(trans->btnCalc, &QPushButton::clicked, trans, &TMyTrans::prCalcOnPage);

    trans->btnClose = new QPushButton(fnLangString(501), sheet);
    trans->btnClose->setObjectName(QStringLiteral("btnClose"));
    trans->btnClose->resize(ButtonWidth, ButtonHeight);
    QObject::connect(trans->btnClose, &QPushButton::clicked, MyFormMain, &TMyFormMain::prClosePage);

    trans->prTransRazmer();
    trans->prInitDataTrans();
    MyFormMain->prNewTextStatusBar(fnLangString(723));
    sheet->show();
}

void TMyTrans::prCreatePanelTransAndSerd()
{
    QWidget *sheet = MyFormMain->newestTabSheet();
    const int panelWidth = fnPictureSize(MyFormMain->ImageTr06, InputPictureSize).width();

    PanelTrans = fnNewPanel(sheet, QStringLiteral("PanelTrans"));
    rbTransSimple = fnNewRadio(PanelTrans, QStringLiteral("rbTransSimple"), 702);
    rbTransSimple->setGeometry(4, 4, panelWidth - 20, RadioHeight);
    rbTransSimple->setChecked(true);
    rbTransSimple->setFocusPolicy(Qt::ClickFocus);
    rbTransAdv = fnNewRadio(PanelTrans, QStringLiteral("rbTransAdv"), 703);
    rbTransAdv->setGeometry(rbTransSimple->x(), rbTransSimple->y() + rbTransSimple->height() + 4,
                            rbTransSimple->width(), RadioHeight);
    rbTransAdv->setEnabled(false);
    rbTransAdv->setFocusPolicy(Qt::ClickFocus);
    PanelTrans->setGeometry(10, 10, panelWidth, rbTransAdv->y() + rbTransAdv->height() + 4);

    PanelSerd = fnNewPanel(sheet, QStringLiteral("PanelSerd"));
    PanelSerd->setGeometry(PanelTrans->x(), PanelTrans->y() + PanelTrans->height() + 4,
                           PanelTrans->width(), PanelSerd->height());
    const struct
    {
        QRadioButton *TMyTrans::*member;
        const char *name;
        int text;
        void (TMyTrans::*setUp)();
    } cores[] = {
            {&TMyTrans::rbSerdLamEI, "rbSerdLamEI", 704, &TMyTrans::prSetEILam},
            {&TMyTrans::rbSerdLentEI, "rbSerdLentEI", 719, &TMyTrans::prSetEILenta},
            {&TMyTrans::rbSerdLamUI, "rbSerdLamUI", 705, &TMyTrans::prSetUILam},
            {&TMyTrans::rbSerdLentUI, "rbSerdLentUI", 720, &TMyTrans::prSetUILenta},
            {&TMyTrans::rbSerdO, "rbSerdO", 706, &TMyTrans::prSetTor},
    };
    int top = 4;
    for (const auto &core : cores) {
        QRadioButton *radio = fnNewRadio(PanelSerd, QLatin1String(core.name), core.text);
        radio->setGeometry(4, top, PanelSerd->width() - 20, RadioHeight);
        if (core.member == &TMyTrans::rbSerdLamEI)
            radio->setChecked(true); // before the handler is bound: nothing runs
        // A radio button's click handler runs when it becomes the checked one.
        const auto setUp = core.setUp;
        connect(radio, &QRadioButton::toggled, this, [this, setUp](bool checked) {
            if (checked)
                (this->*setUp)();
        });
        this->*core.member = radio;
        top += RadioHeight + 4;
    }
    PanelSerd->resize(PanelSerd->width(), rbSerdO->y() + rbSerdO->height() + 4);
}

void TMyTrans::prCreateEdit(TMyNumberEdit *&slot, QWidget *panel)
{
    auto *field = new TMyNumberEdit(panel);
    for (std::size_t f = 0; f < FieldMembers.size(); ++f) {
        if (&(this->*FieldMembers[f]) == &slot)
            field->setObjectName(fnTransFieldName(TransField(f)));
    }
    field->setTypedLimit(DimensionLimit);
    field->setGeometry(0, 0, EditWidth, EditHeight);
    field->setText(QStringLiteral("0"));
    connect(field, &TMyNumberEdit::textChanged, this, [this, field] { prEditChangeTr(field); });
    connect(field, &TMyNumberEdit::focusEntered, this, [this, field] { prEditOnEnter(field); });
    connect(field, &TMyNumberEdit::enterPressed, this, [this, field] {
        QChar key(u'\r');
        prEditEnter(field, key);
    });
    slot = field;
}

void TMyTrans::prCreatePanelTransInput()
{
    QWidget *sheet = MyFormMain->newestTabSheet();
    const QImage &picture = MyFormMain->ImageTr06;
    const QSize pictureSize = fnPictureSize(picture, InputPictureSize);

    PanelTransInput = fnNewPanel(sheet, QStringLiteral("PanelTransInput"));
    PanelTransInput->setGeometry(PanelSerd->x(), PanelSerd->y() + PanelSerd->height() + 4,
                                 PanelSerd->width(), pictureSize.height());

    imageTransInput = new QLabel(PanelTransInput);
    imageTransInput->setObjectName(QStringLiteral("imageTransInput"));
    imageTransInput->setGeometry(QRect(QPoint(0, 0), pictureSize));
    if (!picture.isNull())
        prShowStoredPicture(imageTransInput, picture);

    const struct
    {
        TMyNumberEdit *TMyTrans::*member;
        int top;
        int hint;
    } inputs[] = {
            {&TMyTrans::editVp, 23, 601},  {&TMyTrans::editF, 45, 602},
            {&TMyTrans::editKPD, 66, 603}, {&TMyTrans::editBi, 87, 604},
            {&TMyTrans::editJ, 108, 605},  {&TMyTrans::editKc, 129, 606},
            {&TMyTrans::editKw, 150, 607},
    };
    for (const auto &input : inputs) {
        prCreateEdit(this->*input.member, PanelTransInput);
        TMyNumberEdit *field = this->*input.member;
        field->setGeometry(imageTransInput->x() + 49, imageTransInput->y() + input.top,
                           WideEditWidth, field->height());
        field->setTypedLimit(WideLimit);
        field->setToolTip(fnLangString(input.hint));
    }

    labelInputParam = fnNewLabel(PanelTransInput, QStringLiteral("labelInputParam"), 729);
    const int captionWidth =
            labelInputParam->fontMetrics().horizontalAdvance(labelInputParam->text());
    labelInputParam->move(fnRoundHalfEven((imageTransInput->width() - captionWidth) / 2.0),
                          imageTransInput->y() + 4);

    const struct
    {
        QLabel *TMyTrans::*member;
        const char *name;
        int text;
        TMyNumberEdit *field;
    } units[] = {
            {&TMyTrans::labelVolt, "labelVolt", 735, editVp},
            {&TMyTrans::labelHertz, "labelHertz", 736, editF},
            {&TMyTrans::labelTesla, "labelTesla", 737, editBi},
            {&TMyTrans::labelAmm2, "labelAmm2", 738, editJ},
    };
    for (const auto &unit : units) {
        QLabel *label = fnNewLabel(PanelTransInput, QLatin1String(unit.name), unit.text);
        label->move(unit.field->x() + unit.field->width() + 4, unit.field->y());
        this->*unit.member = label;
    }

    labelListThickness = fnNewLabel(PanelTransInput, QStringLiteral("labelListThickness"), 730);
    labelListThickness->move(8, imageTransInput->y() + 176);

    comboThickness = new QComboBox(PanelTransInput);
    comboThickness->setObjectName(QStringLiteral("comboThickness"));
    comboThickness->setEditable(false);
    comboThickness->setGeometry(labelListThickness->x(),
                                labelListThickness->y() + labelListThickness->height() + 4, 60,
                                comboThickness->sizeHint().height());
    connect(comboThickness, &QComboBox::activated, this, &TMyTrans::prGetComboText);
}

void TMyTrans::prCreatePanelCoreShape()
{
    QWidget *sheet = MyFormMain->newestTabSheet();

    PanelCoreShape = fnNewPanel(sheet, QStringLiteral("PanelCoreShape"));
    imageTrans = new QLabel(PanelCoreShape);
    imageTrans->setObjectName(QStringLiteral("imageTrans"));
    imageTrans->setGeometry(
            QRect(QPoint(0, 0), fnPictureSize(MyFormMain->ImageTr01, CorePictureSize)));
    PanelCoreShape->setGeometry(PanelTrans->x() + PanelTrans->width() + 8, PanelTrans->y(),
                                imageTrans->width(), imageTrans->height());

    for (TMyNumberEdit *TMyTrans::*member :
         {&TMyTrans::editA, &TMyTrans::editH, &TMyTrans::editB, &TMyTrans::editC,
          &TMyTrans::editDmax, &TMyTrans::editDmin, &TMyTrans::editSc})
        prCreateEdit(this->*member, PanelCoreShape);
    for (TMyNumberEdit *TMyTrans::*member :
         {&TMyTrans::editSw, &TMyTrans::editPmax, &TMyTrans::editPtr})
        prCreateEdit(this->*member, PanelCoreShape);
    for (TMyNumberEdit *field : {editSc, editSw, editPmax, editPtr}) {
        field->resize(WideEditWidth, field->height());
        field->setTypedLimit(WideLimit);
        field->setReadOnly(true);
        field->setFillColor(clCream);
        field->setFocusPolicy(Qt::ClickFocus);
    }
}

void TMyTrans::prCreatePanelTransOutput()
{
    QWidget *sheet = MyFormMain->newestTabSheet();

    PanelTransOutput = fnNewPanel(sheet, QStringLiteral("PanelTransOutput"));
    auto *grid = new TransGrid(TransRows, TransColumns, PanelTransOutput, this);
    sgTransOutput = grid;
    grid->setObjectName(QStringLiteral("sgTransOutput"));
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    grid->setShowGrid(true);
    grid->setGridStyle(Qt::SolidLine);
    grid->setWordWrap(false);
    grid->setTabKeyNavigation(false);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->horizontalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setDefaultSectionSize(GridRowHeight + GridLineWidth);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    for (int row = 0; row < TransRows; ++row) {
        for (int column = 0; column < TransColumns; ++column) {
            auto *item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            grid->setItem(row, column, item);
        }
    }
    const int headers[TransColumns] = {707, 708, 709, 710, 711, 712};
    for (int column = 0; column < TransColumns; ++column)
        grid->item(0, column)->setText(fnLangString(headers[column]));
    for (int row = 1; row < TransRows; ++row)
        grid->item(row, 0)->setText(fnLangString(712 + row));

    QItemSelectionModel *defaultModel = grid->selectionModel();
    auto *selection = new TransSelectionModel(grid->model(), this, grid);
    grid->setSelectionModel(selection);
    delete defaultModel;
    grid->setItemDelegate(new TransGridDelegate(this, grid));
    // The grid starts with the first non-caption cell current, without a selection event.
    selection->setCurrentDirectly(grid->model()->index(1, 1));
}

void TMyTrans::prRazmerPanelTransOutput()
{
    QTableWidget *grid = sgTransOutput;
    PanelTransOutput->setGeometry(PanelCoreShape->x(),
                                  PanelCoreShape->y() + PanelCoreShape->height() + 4,
                                  PanelCoreShape->width(), PanelTransOutput->height());
    const int gridWidth = PanelTransOutput->width() - 8;
    const int gridHeight = (GridRowHeight + GridLineWidth) * TransRows + 2 * GridBorder;
    grid->setGeometry(4, 4, gridWidth, gridHeight);
    PanelTransOutput->resize(PanelTransOutput->width(), gridHeight + 8);

    // Column widths are those of the cells, without their grid line; every Qt section also
    // carries the one-pixel line.
    const QFontMetrics metrics(grid->font());
    int captionWidth = 0;
    for (int row = 0; row < TransRows; ++row)
        captionWidth =
                std::max(captionWidth, metrics.horizontalAdvance(grid->item(row, 0)->text()));
    int headerWidth = 0;
    for (int column = 1; column < TransColumns; ++column)
        headerWidth =
                std::max(headerWidth, metrics.horizontalAdvance(grid->item(0, column)->text()));
    const int w0 = captionWidth + 8;
    const int w = headerWidth + 8;
    const int rest = gridWidth - (5 * w + 10);
    grid->setColumnWidth(0, std::max(w0, rest) + GridLineWidth);
    for (int column = 1; column < TransColumns; ++column)
        grid->setColumnWidth(column, w + GridLineWidth);
}

void TMyTrans::prTransRazmer()
{
    prRazmerPanelTransOutput();
    btnCalc->move(PanelTransInput->x(), PanelTransInput->y() + PanelTransInput->height() + 8);
    btnClose->move(btnCalc->x(), btnCalc->y() + btnCalc->height() + 8);
    prSetEILam();
}

// ---------------------------------------------------------------------------------------
// Core types

void TMyTrans::prSetEILam()
{
    prSetCoreType(CoreType::EILaminated);
}

void TMyTrans::prSetEILenta()
{
    prSetCoreType(CoreType::DoubleC);
}

void TMyTrans::prSetUILam()
{
    prSetCoreType(CoreType::UILaminated);
}

void TMyTrans::prSetUILenta()
{
    prSetCoreType(CoreType::CCore);
}

void TMyTrans::prSetTor()
{
    prSetCoreType(CoreType::Toroid);
}

void TMyTrans::prSetCoreType(CoreType core)
{
    const TMyStoredPicture *pictures[] = {&MyFormMain->ImageTr01, &MyFormMain->ImageTr02,
                                          &MyFormMain->ImageTr03, &MyFormMain->ImageTr04,
                                          &MyFormMain->ImageTr05};
    const QImage &picture = pictures[int(core)]->image();
    if (!picture.isNull())
        prShowStoredPicture(imageTrans, picture);

    const bool toroid = core == CoreType::Toroid;
    const bool ui = core == CoreType::UILaminated || core == CoreType::CCore;
    const CorePlacement &placement = toroid ? ToroidPlacement : ui ? UIPlacement : EIPlacement;
    const auto place = [this, &placement](TMyNumberEdit *field, int slot) {
        field->move(imageTrans->pos() + placement[std::size_t(slot)]);
    };
    if (toroid) {
        editA->hide();
        editB->hide();
        editC->hide();
        editH->show();
        place(editH, 1);
        editDmax->show();
        place(editDmax, 4);
        editDmin->show();
        place(editDmin, 5);
    } else {
        editA->show();
        place(editA, 0);
        editH->show();
        place(editH, 1);
        editB->show();
        place(editB, 2);
        editC->show();
        place(editC, 3);
        editDmax->hide();
        editDmin->hide();
    }
    place(editSc, 6);
    place(editSw, 7);
    place(editPmax, 8);
    place(editPtr, 9);

    const bool laminated = core == CoreType::EILaminated || core == CoreType::UILaminated;
    labelListThickness->setText(fnLangString(laminated ? 730 : 731));
    labelListThickness->adjustSize();

    comboThickness->clear();
    comboThickness->addItems(fnThicknessList(core));
    comboThickness->setCurrentIndex(0);

    prGetComboText();
    prCalcOnPage();
}

// ---------------------------------------------------------------------------------------
// Calculation: texts out to the window-free model, run, texts back

namespace {

TransModel fnReadPage(const QVector<TMyNumberEdit *> &fields, const QTableWidget *grid, bool toroid)
{
    TransModel model;
    model.separator = fnDecimalSeparator();
    model.toroid = toroid;
    for (int f = 0; f < TransFieldCount; ++f) {
        model.fields[std::size_t(f)] = fields[f]->text();
        model.marks[std::size_t(f)] = fields[f]->isMarked();
    }
    for (int column = 0; column < TransColumns; ++column) {
        for (int row = 0; row < TransRows; ++row)
            model.cell(column, row) = grid->item(row, column)->text();
    }
    return model;
}

void prWritePage(const TransModel &model, const QVector<TMyNumberEdit *> &fields,
                 QTableWidget *grid)
{
    for (int f = 0; f < TransFieldCount; ++f) {
        TMyNumberEdit *field = fields[f];
        field->writeText(model.fields[std::size_t(f)]);
        if (field->isMarked() != model.marks[std::size_t(f)])
            field->setMarked(model.marks[std::size_t(f)]);
    }
    for (int column = 0; column < TransColumns; ++column) {
        for (int row = 0; row < TransRows; ++row) {
            QTableWidgetItem *item = grid->item(row, column);
            if (item->text() != model.cell(column, row))
                item->setText(model.cell(column, row));
        }
    }
}

} // namespace

void TMyTrans::prCalcOnPage()
{
    const QVector<TMyNumberEdit *> fields = fnFields();
    TransModel model = fnReadPage(fields, sgTransOutput, rbSerdO->isChecked());
    const int status = ::prCalcOnPage(model);
    prWritePage(model, fields, sgTransOutput);
    MyFormMain->prNewTextStatusBar(fnLangString(status));
}

void TMyTrans::prInitDataTrans()
{
    const QVector<TMyNumberEdit *> fields = fnFields();
    TransModel model = fnReadPage(fields, sgTransOutput, rbSerdO->isChecked());
    ::prInitDataTrans(model);
    prWritePage(model, fields, sgTransOutput);
}

void TMyTrans::prGetComboText()
{
    CoreType core;
    if (rbSerdLamEI->isChecked())
        core = CoreType::EILaminated;
    else if (rbSerdLentEI->isChecked())
        core = CoreType::DoubleC;
    else if (rbSerdLamUI->isChecked())
        core = CoreType::UILaminated;
    else if (rbSerdLentUI->isChecked())
        core = CoreType::CCore;
    else if (rbSerdO->isChecked())
        core = CoreType::Toroid;
    else
        return;
    const int index = comboThickness->currentIndex();
    const QVector<TMyNumberEdit *> fields = fnFields();
    TransModel model = fnReadPage(fields, sgTransOutput, core == CoreType::Toroid);
    ::prGetComboText(model, core, index >= 0 ? std::optional<int>(index) : std::nullopt);
    prWritePage(model, fields, sgTransOutput);
}

// ---------------------------------------------------------------------------------------
// Winding table

void TMyTrans::prTransOutputSelectCell(QTableWidget *grid, int column, int row, bool &canSelect)
{
    canSelect = fnIsInputCell(column, row);
    if (canSelect) {
        grid->setEditTriggers(GridEditing);
    } else {
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        if (auto *transGrid = dynamic_cast<TransGrid *>(grid))
            transGrid->prCloseEditor();
    }
}

void TMyTrans::prOnDrawCell(QTableWidget *grid, int column, int row, const QRect &rect,
                            TGridDrawState state, QPainter *painter)
{
    const QRect cell = rect;
    if (state & (gdSelected | gdFocused))
        painter->setPen(grid->palette().color(QPalette::WindowText));
    if (column > 0 && row > 0) {
        if (row == 1 || column > 2)
            painter->setBrush(clCream);
    }
    painter->fillRect(cell, painter->brush());
    const QTableWidgetItem *item = grid->item(row, column);
    painter->drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, item ? item->text() : QString());
}

void TMyTrans::prTransOutputSetEditText(QTableWidget *grid, int column, int row,
                                        const QString &text)
{
    QTableWidgetItem *item = grid->item(row, column);
    if (!item)
        return;
    auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(grid->model()->index(row, column)));
    const int caret = editor ? editor->cursorPosition() : int(text.size());

    const EditState kept = prCellEditFilter({text, caret});
    item->setText(kept.text);
    if (editor) {
        if (editor->text() != kept.text) {
            const QSignalBlocker blocker(editor);
            editor->setText(kept.text);
        }
        editor->setCursorPosition(kept.caret);
    }
}

void TMyTrans::prOnExitStringGrid(QTableWidget *grid)
{
    grid->selectionModel()->clearSelection();
    grid->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    grid->viewport()->update();
}

// ---------------------------------------------------------------------------------------
// Numeric fields

void TMyTrans::prEditChangeTr(TMyNumberEdit *field)
{
    prApplyNumberEditFilter(field);
}

void TMyTrans::prEditOnEnter(TMyNumberEdit *field)
{
    field->setMarked(false);
}

void TMyTrans::prEditEnter(TMyNumberEdit *, QChar &key)
{
    if (key == QChar(u'\r'))
        prCalcOnPage();
}

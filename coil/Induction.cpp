#include "Induction.h"

#include "CoilCalc.h"
#include "app/MainForm.h"
#include "app/PageControl.h"
#include "common/MultiLanguage.h"
#include "common/NumericEdit.h"
#include "common/NumericField.h"
#include "common/PictureView.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <optional>

QVector<TMyInduction *> InductionRegistry;

namespace {

// Sizes the desktop toolkit gave these controls by default.
constexpr int RadioButtonHeight = 17;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;

// A panel: raised 1-pixel bevel, filled with the button-face colour.
QFrame *newPanel(QWidget *parent, const QString &name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setBackgroundRole(QPalette::Button);
    panel->setAutoFillBackground(true);
    return panel;
}

// A label sized to its text.
QLabel *newLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->adjustSize();
    return label;
}

QLabel *newImage(QWidget *parent, const QString &name)
{
    auto *image = new QLabel(parent);
    image->setObjectName(name);
    return image;
}

// A radio button that, like the desktop's own, reacts to a click anywhere in its rectangle,
// not only on its circle and caption.
class WholeRadioButton : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

QRadioButton *newRadioButton(QWidget *parent, const QString &name)
{
    QRadioButton *rb = new WholeRadioButton(parent);
    rb->setObjectName(name);
    rb->resize(rb->width(), RadioButtonHeight);
    return rb;
}

// Top of a control of height `height` centred on `image`.
int fnCentredOn(const QWidget *image, int height)
{
    return image->y() + fnRoundHalfEven((image->height() - height) / 2.0);
}

void prMakeResultField(TMyNumberEdit *edit, bool result)
{
    edit->setReadOnly(result);
    edit->setFillColor(result ? clCream : QApplication::palette().color(QPalette::Base));
    // A result field is reached by the mouse only, not by the Tab key.
    edit->setFocusPolicy(result ? Qt::ClickFocus : Qt::StrongFocus);
}

} // namespace

// Where the controls sit on the drawing of one coil type (offsets from the drawing's corner).
struct TMyInduction::CoilLayout
{
    int heading; // text number of the panel's heading
    TMyStoredPicture TMyFormMain::*drawing;
    QPoint L, Dk, Dp;
    bool multiLayer; // editD1, editD2 and editH are shown
    QPoint D1, D2, H;
};

TMyInduction::TMyInduction(QObject *owner)
    : QObject(owner)
{ }

void prCreateInductionPage()
{
    QWidget *sheet = MyFormMain->newestTabSheet();
    const int i = MyFormMain->pageControl()->currentIndex();
    InductionRegistry.resize(i + 1);
    InductionRegistry[i] = new TMyInduction(sheet);
    InductionRegistry[i]->setObjectName(QStringLiteral("Induct") + QString::number(i));

    sheet->hide();
    MyFormMain->pageControl()->setTabText(i, fnLangString(750) + QString::number(i));

    InductionRegistry[i]->prCreatePanelCoil();
    InductionRegistry[i]->prCreatePanelInduction();

    TMyInduction *coil = InductionRegistry[i];
    coil->btnCalc = new QPushButton(fnLangString(502), sheet);
    coil->btnCalc->setObjectName(QStringLiteral("btnCalc"));
    coil->btnCalc->setGeometry(coil->PanelCoil->x(),
                               coil->PanelCoil->y() + coil->PanelCoil->height() + 8, ButtonWidth,
                               ButtonHeight);
    QObject::connect(coil->btnCalc, &QPushButton::clicked, coil, &TMyInduction::prCalcInduction);

    coil->btnClose = new QPushButton(fnLangString(501), sheet);
    coil->btnClose->setObjectName(QStringLiteral("btnClose"));
    coil->btnClose->setGeometry(coil->PanelCoil->x(),
                                coil->btnCalc->y() + coil->btnCalc->height() + 8, ButtonWidth,
                                ButtonHeight);
    QObject::connect(coil->btnClose, &QPushButton::clicked, MyFormMain, &TMyFormMain::prClosePage);

    sheet->show();
}

void TMyInduction::prCreatePanelCoil()
{
    QWidget *sheet = MyFormMain->newestTabSheet();
    PanelCoil = newPanel(sheet, QStringLiteral("PanelCoil"));
    PanelCoil->setGeometry(10, 10, 320, 250);

    labelSelectCoil = newLabel(PanelCoil, QStringLiteral("labelSelectCoil"), fnLangString(762));
    labelSelectCoil->move(fnRoundHalfEven((PanelCoil->width() - labelSelectCoil->width()) / 2.0),
                          8);

    // Each choice: its picture below the previous one, the button beside it and centred on it.
    struct Choice
    {
        QLabel *&image;
        const char *imageName;
        TMyStoredPicture TMyFormMain::*picture;
        QRadioButton *&rb;
        const char *rbName;
        int text;
        bool enabled;
        void (TMyInduction::*handler)();
    };
    const Choice choices[] = {
            {imageSelect1, "imageSelect1", &TMyFormMain::ImageIn11, rbCoilOneSloi, "rbCoilOneSloi",
             751, true, &TMyInduction::prSetOneSloi},
            {imageSelect2, "imageSelect2", &TMyFormMain::ImageIn12, rbCoilManySloi,
             "rbCoilManySloi", 752, true, &TMyInduction::prSetManySloi},
            {imageSelect3, "imageSelect3", &TMyFormMain::ImageIn13, rbCoilPloskKrug,
             "rbCoilPloskKrug", 753, false, &TMyInduction::prSetPloskKrug},
            {imageSelect4, "imageSelect4", &TMyFormMain::ImageIn14, rbCoilPloskKvadr,
             "rbCoilPloskKvadr", 754, false, &TMyInduction::prSetPloskKvadr},
            {imageSelect5, "imageSelect5", &TMyFormMain::ImageIn15, rbCoilTor, "rbCoilTor", 763,
             false, &TMyInduction::prSetCoilTor},
    };
    const QWidget *above = labelSelectCoil;
    for (const Choice &c : choices) {
        c.image = newImage(PanelCoil, QLatin1String(c.imageName));
        c.image->move(4, above->y() + above->height() + 4);
        prShowStoredPicture(c.image, MyFormMain->*c.picture);
        above = c.image;

        c.rb = newRadioButton(PanelCoil, QLatin1String(c.rbName));
        c.rb->setText(fnLangString(c.text));
        c.rb->setGeometry(c.image->x() + c.image->width() + 4, fnCentredOn(c.image, c.rb->height()),
                          PanelCoil->width() - c.image->width() - 10, c.rb->height());
        c.rb->setEnabled(c.enabled);
        // The single-layer coil is chosen before any handler listens, so choosing it runs none.
        if (c.rb == rbCoilOneSloi)
            c.rb->setChecked(true);
        connect(c.rb, &QRadioButton::toggled, this, [this, handler = c.handler](bool checked) {
            if (checked)
                (this->*handler)();
        });
    }
    PanelCoil->resize(PanelCoil->width(), imageSelect5->y() + imageSelect5->height() + 8);
}

void TMyInduction::prCreatePanelInduction()
{
    QWidget *sheet = MyFormMain->newestTabSheet();
    const TMyPageControl *pageControl = MyFormMain->pageControl();
    PanelInduction = newPanel(sheet, QStringLiteral("PanelInduction"));
    PanelInduction->setGeometry(PanelCoil->x() + PanelCoil->width() + 8, PanelCoil->y(),
                                pageControl->width() - PanelCoil->x() - PanelCoil->width() - 24,
                                pageControl->height() - 48);

    // Created before the fields, so the Tab key visits the direction choice first.
    rbInd = newRadioButton(PanelInduction, QStringLiteral("rbInd"));
    rbN = newRadioButton(PanelInduction, QStringLiteral("rbN"));

    prCreateEdit(editInd, QStringLiteral("editInd"));
    editInd->setTypedLimit(6);
    editInd->resize(38, editInd->height());
    prCreateEdit(editN, QStringLiteral("editN"));
    prCreateEdit(editL, QStringLiteral("editL"));
    prCreateEdit(editDk, QStringLiteral("editDk"));
    prCreateEdit(editH, QStringLiteral("editH"));
    prCreateEdit(editD2, QStringLiteral("editD2"));
    prCreateEdit(editD1, QStringLiteral("editD1"));
    prCreateEdit(editDp, QStringLiteral("editDp"));

    rbInd->resize(150, editInd->height());
    rbInd->setText(fnLangString(755));
    rbInd->setChecked(true);
    connect(rbInd, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            prSetRbInd();
    });
    rbN->resize(rbInd->width(), rbInd->height());
    rbN->setText(fnLangString(756));
    connect(rbN, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            prSetRbInd();
    });

    labelZagolovok = newLabel(PanelInduction, QStringLiteral("labelZagolovok"), QString());
    QFont headingFont = labelZagolovok->font();
    headingFont.setPointSize(12);
    labelZagolovok->setFont(headingFont);
    labelDlinKat = newLabel(PanelInduction, QStringLiteral("labelDlinKat"), fnLangString(758));
    labelDiamKat = newLabel(PanelInduction, QStringLiteral("labelDiamKat"), fnLangString(759));
    labelDiamProv = newLabel(PanelInduction, QStringLiteral("labelDiamProv"), fnLangString(760));

    imageInduction = newImage(PanelInduction, QStringLiteral("imageInduction"));
    // The drawing lies under the fields and captions placed on it.
    imageInduction->lower();

    prSetOneSloi();
    prSetRbInd();
}

void TMyInduction::prCreateEdit(TMyNumberEdit *&edit, const QString &name)
{
    edit = new TMyNumberEdit(PanelInduction);
    edit->setObjectName(name);
    edit->setTypedLimit(4);
    edit->resize(26, 14);
    edit->setText(QStringLiteral("0"));
    connect(edit, &TMyNumberEdit::textChanged, this, [this, edit] { prEditChangeInd(edit); });
    connect(edit, &TMyNumberEdit::enterPressed, this, &TMyInduction::prEditEnter);
}

void TMyInduction::prSetCoilLayout(const CoilLayout &layout)
{
    labelZagolovok->setText(fnLangString(layout.heading));
    labelZagolovok->adjustSize();
    labelZagolovok->move(fnRoundHalfEven((PanelInduction->width() - labelZagolovok->width()) / 2.0),
                         8);

    imageInduction->move(0, labelZagolovok->y() + labelZagolovok->height() + 4);
    prShowStoredPicture(imageInduction, MyFormMain->*layout.drawing);

    const auto place = [this](QWidget *control, QPoint offset) {
        control->move(imageInduction->pos() + offset);
    };
    place(editInd, {251, 25});
    rbInd->move(imageInduction->x() + 14, editInd->y());
    place(editN, {251, 49});
    rbN->move(rbInd->x(), editN->y());
    place(editL, layout.L);
    labelDlinKat->move(editL->x(), editL->y() - 18);
    // The multi-layer fields are hidden on other coils but keep their texts.
    place(editD1, layout.D1);
    place(editD2, layout.D2);
    place(editH, layout.H);
    editD1->setVisible(layout.multiLayer);
    editD2->setVisible(layout.multiLayer);
    editH->setVisible(layout.multiLayer);
    place(editDk, layout.Dk);
    labelDiamKat->move(editDk->x() - 8, editDk->y() - 18);
    place(editDp, layout.Dp);
    labelDiamProv->move(editDp->x(), editDp->y() - 18);

    prCalcInduction();
}

void TMyInduction::prSetOneSloi()
{
    prSetCoilLayout({757,
                     &TMyFormMain::ImageIn01,
                     {136, 123},
                     {288, 185},
                     {167, 278},
                     false,
                     {170, 174},
                     {79, 144},
                     {89, 230}});
}

void TMyInduction::prSetManySloi()
{
    prSetCoilLayout({761,
                     &TMyFormMain::ImageIn02,
                     {159, 98},
                     {288, 185},
                     {188, 304},
                     true,
                     {170, 174},
                     {79, 144},
                     {89, 230}});
}

// The flat spirals and the toroid have no calculation; their choices are created disabled and
// nothing enables them, so these handlers never run.
void TMyInduction::prSetPloskKrug() { }

void TMyInduction::prSetPloskKvadr() { }

void TMyInduction::prSetCoilTor() { }

void TMyInduction::prSetRbInd()
{
    if (rbInd->isChecked()) {
        prMakeResultField(editInd, true);
        prMakeResultField(editN, false);
        prCalcInduction();
    } else if (rbN->isChecked()) {
        prMakeResultField(editInd, false);
        prMakeResultField(editN, true);
        prCalcInduction();
    }
}

namespace {

// The fields of a page in CoilField order.
std::array<TMyNumberEdit *, CoilFieldCount> fnCoilFields(const TMyInduction *coil)
{
    return {coil->editN,  coil->editInd, coil->editL,  coil->editDk,
            coil->editDp, coil->editH,   coil->editD1, coil->editD2};
}

CoilTexts fnCoilTexts(const std::array<TMyNumberEdit *, CoilFieldCount> &fields)
{
    CoilTexts texts;
    for (int f = 0; f < CoilFieldCount; ++f)
        texts[f] = fields[f]->text();
    return texts;
}

} // namespace

void TMyInduction::prCalcInduction()
{
    CoilType type;
    if (rbCoilOneSloi->isChecked())
        type = CoilType::SingleLayer;
    else if (rbCoilManySloi->isChecked())
        type = CoilType::MultiLayer;
    else if (rbCoilPloskKrug->isChecked())
        type = CoilType::FlatRound;
    else if (rbCoilPloskKvadr->isChecked())
        type = CoilType::FlatSquare;
    else
        type = CoilType::Toroid;

    int status = 700;
    if (rbInd->isChecked() || rbN->isChecked()) {
        const CoilWant want = rbInd->isChecked() ? CoilWant::Inductance : CoilWant::Turns;
        const auto fields = fnCoilFields(this);
        CoilTexts texts = fnCoilTexts(fields);
        status = prCalcCoilTexts(type, want, texts, fnDecimalSeparator());
        const CoilField result = want == CoilWant::Inductance ? CoilField::Ind : CoilField::N;
        fields[static_cast<int>(result)]->writeText(texts[static_cast<int>(result)]);
    }
    MyFormMain->prNewTextStatusBar(fnLangString(status));
}

void TMyInduction::prEditChangeInd(TMyNumberEdit *edit)
{
    prApplyNumberEditFilter(edit);

    // Texts the program writes (the field has no focus) never start the linkage.
    if (!rbCoilManySloi->isChecked() || !edit->hasFocus())
        return;
    const auto fields = fnCoilFields(this);
    const std::optional<CoilField> changed = fnCoilFieldFromName(edit->objectName());
    if (!changed)
        return;
    CoilTexts texts = fnCoilTexts(fields);
    fnCoilLinkage(*changed, texts, fnDecimalSeparator());
    // The other pair, in the order the linkage fills it.
    const bool fromDiameters = *changed == CoilField::D1 || *changed == CoilField::D2;
    const bool fromMean = *changed == CoilField::Dk || *changed == CoilField::H;
    if (!fromDiameters && !fromMean)
        return;
    const CoilField order[2] = {fromDiameters ? CoilField::Dk : CoilField::D2,
                                fromDiameters ? CoilField::H : CoilField::D1};
    for (CoilField f : order)
        fields[static_cast<int>(f)]->writeText(texts[static_cast<int>(f)]);
}

void TMyInduction::prEditEnter()
{
    prCalcInduction();
}

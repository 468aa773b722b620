// Every caption of the window fits its control, measured on the real widgets in the fonts they
// are drawn in: the start page, a transformer page with each core type and a coil page with
// each coil type and direction. A caption fits when its text is no wider than the room its
// control's style leaves for text, and the control lies inside the panel that holds it, so
// nothing is cut off. The status texts are shown one by one in the real status bar.

#include "coil/CoilLayouts.h"
#include "common/MultiLanguage.h"
#include "common/Tahoma.h"
#include "tests/common/PageFixture.h"
#include "transformer/CoreTypes.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

using namespace PageTest;

namespace {

int textWidth(const QWidget *widget, const QString &text)
{
    return widget->fontMetrics().horizontalAdvance(text);
}

// The room a push button or radio button leaves for its text.
int buttonTextRoom(const QAbstractButton *button, QStyle::SubElement contents)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    return button->style()->subElementRect(contents, &option, button).width();
}

int comboTextRoom(const QComboBox *combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    return combo->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
            .width();
}

// Measures every visible caption under `root` and describes each one that does not fit.
// Every caption text measured is added to `measured`.
class CaptionCheck
{
public:
    QStringList problems;
    QSet<QString> measured;

    void check(QWidget *root)
    {
        for (QWidget *widget : root->findChildren<QWidget *>()) {
            if (!widget->isVisible())
                continue;
            if (auto *label = qobject_cast<QLabel *>(widget)) {
                if (label->text().isEmpty())
                    continue; // a picture, which may cover its panel's frame
                fits(label, label->text(), label->contentsRect().width());
            } else if (auto *radio = qobject_cast<QRadioButton *>(widget)) {
                fits(radio, radio->text(), buttonTextRoom(radio, QStyle::SE_RadioButtonContents));
            } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
                fits(button, button->text(), buttonTextRoom(button, QStyle::SE_PushButtonContents));
            } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
                for (int i = 0; i < combo->count(); ++i)
                    fits(combo, combo->itemText(i), comboTextRoom(combo));
            } else if (auto *grid = qobject_cast<QTableWidget *>(widget)) {
                checkCaptionCells(grid);
            } else {
                continue;
            }
            inside(widget);
        }
    }

    // The winding table's captions (row 0 and column 0) fit their cells, and all columns fit
    // the grid, or its right end is cut off.
    void checkCaptionCells(QTableWidget *grid)
    {
        const int margin =
                grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
        for (int column = 0; column < grid->columnCount(); ++column) {
            for (int row = 0; row < grid->rowCount(); ++row) {
                if (row == 0 || column == 0) {
                    fits(grid, cellText(grid, column, row),
                         grid->visualRect(cellIndex(grid, column, row)).width() - 2 * margin);
                }
            }
        }
        const int columns = grid->horizontalHeader()->length();
        if (columns > grid->viewport()->width())
            problems << QStringLiteral("%1: columns %2 px wide in %3 px")
                                .arg(grid->objectName())
                                .arg(columns)
                                .arg(grid->viewport()->width());
    }

    void fits(const QWidget *widget, const QString &text, int room)
    {
        measured.insert(text);
        const int width = textWidth(widget, text);
        if (width > room)
            problems << QStringLiteral("%1: \"%2\" is %3 px wide, room %4")
                                .arg(widget->objectName(), text)
                                .arg(width)
                                .arg(room);
    }

    void inside(const QWidget *widget)
    {
        const QWidget *parent = widget->parentWidget();
        if (parent && !parent->contentsRect().contains(widget->geometry()))
            problems << QStringLiteral("%1 (%2) reaches out of %3 (%4)")
                                .arg(widget->objectName(), rectText(widget->geometry()),
                                     parent->objectName(), rectText(parent->contentsRect()));
    }

    static QString rectText(const QRect &r)
    {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
};

} // namespace

class TestCaptionsFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void startPage();
    void transformerPage();
    void coilPage();
    void statusTexts();

private:
    // Fails with every caption that does not fit.
    void verify(const CaptionCheck &check);
    // Fails unless each of these texts was measured.
    void verifyMeasured(const CaptionCheck &check, const QList<int> &numbers);

    Window m_window;
};

void TestCaptionsFit::initTestCase()
{
    if (!QFile::exists(fnTahomaFile("tahoma.ttf")))
        QSKIP("the widths are those of Tahoma, which is not installed (package fonts-wine)");
    prSetupApplication();
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Tahoma"));
}

void TestCaptionsFit::init()
{
    QVERIFY(m_window.open());
}

void TestCaptionsFit::cleanup()
{
    m_window.close();
}

void TestCaptionsFit::verify(const CaptionCheck &check)
{
    QStringList problems = check.problems;
    problems.removeDuplicates();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n"))));
}

void TestCaptionsFit::verifyMeasured(const CaptionCheck &check, const QList<int> &numbers)
{
    for (int number : numbers)
        QVERIFY2(check.measured.contains(fnLangString(number)),
                 qPrintable(QStringLiteral("text %1 was not measured").arg(number)));
}

void TestCaptionsFit::startPage()
{
    CaptionCheck check;
    check.check(m_window.pages()->widget(0));
    verify(check);
    verifyMeasured(check, {432, 433, 503});
}

void TestCaptionsFit::transformerPage()
{
    QVERIFY(openTransformerPage(*m_window));
    QWidget *sheet = m_window.pages()->currentWidget();
    CaptionCheck check;
    // clang-format off
    QList<int> captions {501, 502, 702, 703, 707, 708, 709, 710, 711, 712, 713, 714, 715, 716,
                         717, 718, 729, 735, 736, 737, 738};
    // clang-format on
    for (int i = 0; i < CoreTypeCount; ++i) {
        const CoreTypeInfo &core = fnCoreTypeInfo(CoreType(i));
        auto *choice = sheet->findChild<QRadioButton *>(QLatin1String(core.radioName));
        QVERIFY2(choice, core.radioName);
        QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(6, choice->height() / 2));
        QVERIFY(choice->isChecked());
        check.check(sheet);
        captions << core.caption << core.thicknessCaption;
    }
    verify(check);
    verifyMeasured(check, captions);
}

void TestCaptionsFit::coilPage()
{
    TMyInduction *coil = openCoilPage(*m_window);
    QVERIFY(coil);
    QWidget *sheet = m_window.pages()->currentWidget();
    CaptionCheck check;
    QList<int> captions {501, 502, 755, 756, 758, 759, 760, 762};
    for (const CoilChoiceInfo &choice : CoilChoices) {
        captions << choice.caption;
        if (!choice.enabled)
            continue; // measured as it is shown, never chosen
        auto *type = sheet->findChild<QRadioButton *>(QLatin1String(choice.radioName));
        QVERIFY2(type, choice.radioName);
        QTest::mouseClick(type, Qt::LeftButton, {}, QPoint(6, type->height() / 2));
        QVERIFY(type->isChecked());
        for (QRadioButton *direction : {coil->rbInd, coil->rbN}) {
            QTest::mouseClick(direction, Qt::LeftButton, {}, QPoint(6, direction->height() / 2));
            QVERIFY(direction->isChecked());
            check.check(sheet);
        }
    }
    captions << SingleLayerLayout.heading << MultiLayerLayout.heading;
    verify(check);
    verifyMeasured(check, captions);
}

// Each status text a page can show fits the status bar.
void TestCaptionsFit::statusTexts()
{
    QStatusBar *bar = m_window->statusBar();
    QList<int> numbers {722, 723, 724, 725, 726, 727, 728, 780};
    for (int number = 764; number <= 775; ++number)
        numbers << number;
    CaptionCheck check;
    for (int number : numbers) {
        m_window->prNewTextStatusBar(fnLangString(number));
        QCOMPARE(m_window.status(), fnLangString(number));
        // The bar lays its label out again before it paints.
        QCoreApplication::processEvents();
        check.check(bar);
    }
    verify(check);
    verifyMeasured(check, numbers);
}

QTEST_MAIN(TestCaptionsFit)
#include "tst_captionsfit.moc"

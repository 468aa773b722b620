#pragma once
// The building blocks both calculator pages are made of.
//
// Every page control is made here with the sizes and looks the pages share: panels with a
// raised one-pixel bevel in the button-face colour, labels sized to their text, the Calculate
// and Close buttons, and radio buttons that react to a click anywhere in their rectangle, as
// wide choice buttons on a panel are expected to. Texts are given by their number in the text
// table.

#include <QColor>
#include <QObject>
#include <QRadioButton>

#include <initializer_list>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;
class TMyNumberEdit;

// The cream fill of result fields and result cells.
inline const QColor clCream(255, 251, 240);

// Default sizes of the page controls.
inline constexpr int RadioHeight = 17;
inline constexpr int ButtonWidth = 75;
inline constexpr int ButtonHeight = 25;
inline constexpr int PanelWidth = 185;
inline constexpr int PanelHeight = 41;

// A radio button that reacts to a click anywhere in its rectangle, not only on its circle
// and caption.
class TMyRadioButton : public QRadioButton
{
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint &pos) const override;
};

// A panel of the default size at the parent's corner: raised one-pixel bevel, filled with
// the button-face colour, no caption.
QFrame *fnNewPanel(QWidget *parent, const QString &name);
// A label with text `text` of the text table, sized to it.
QLabel *fnNewLabel(QWidget *parent, const QString &name, int text);
// A label with the given text, sized to it.
QLabel *fnNewLabel(QWidget *parent, const QString &name, const QString &text);
// A picture control, empty until a picture is shown in it.
QLabel *fnNewImage(QWidget *parent, const QString &name);
// A button of the default size with text `text` of the text table.
QPushButton *fnNewButton(QWidget *parent, const QString &name, int text);
// A radio button of the default height with text `text` of the text table.
TMyRadioButton *fnNewRadio(QWidget *parent, const QString &name, int text);

// Runs `handler` of `receiver` whenever `radio` becomes the checked one, the way a choice's
// click handler runs.
template<typename Receiver>
void prOnChosen(QRadioButton *radio, Receiver *receiver, void (Receiver::*handler)())
{
    QObject::connect(radio, &QRadioButton::toggled, receiver, [receiver, handler](bool checked) {
        if (checked)
            (receiver->*handler)();
    });
}

// The position of the checked button among `radios`, or -1 when none is checked.
int fnCheckedIndex(std::initializer_list<const QRadioButton *> radios);

// Makes a field the read-only, cream result field reached by the mouse only, or an input
// field in the window colour that the Tab key reaches.
void prMakeResultField(TMyNumberEdit *field, bool result);

// What a new user trips over in the first evening with the program.
#include <QDialogButtonBox>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

#include "Behaviour.h"
#include "Language.h"
#include "SweepText.h"
#include "WindowFixture.h"

namespace {

class FirstEvening : public WindowTest
{
protected:
    // Positive notches turn the wheel towards the user, which moves a list down; 120 is Qt's angle
    // delta for one notch. The event goes straight to the widget, so the widget itself decides
    // whether to take it.
    void Wheel(QWidget* widget, int notches)
    {
        const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
        QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
    }
};

TEST_F(FirstEvening, ASilentAnalyserIsReportedAndALateAnswerStillCounts)
{
    Pty pty;
    Start(PortsSection(2, pty.Device()));
    // A stale figure is planted so that the "0" seen later can only come from the new start.
    form->Label2->setText("1160"); // the last sweep's figure
    form->ForTests().SilenceTimer->setInterval(300);
    QString shownDuringNotice;
    // Runs as each box is answered and keeps the label's text from the first one only, the
    // scanning notice.
    BoxAnswerer boxes([&](const QString&) {
        if (shownDuringNotice.isEmpty())
            shownDuringNotice = form->Label2->text();
    });
    ChooseBand("20 m");
    Click(form->Button1);
    // The notice comes first; the silence report follows when the shortened 300 ms timer runs out.
    ASSERT_TRUE(WaitFor([&] { return boxes.Texts().size() == 2; }, 3000));
    EXPECT_EQ(shownDuringNotice, "0") << "the count starts from nothing at once";
    const QString silence = boxes.Texts()[1];
    EXPECT_TRUE(silence.startsWith("Анализатор не отвечает")) << silence;
    EXPECT_TRUE(silence.contains("COM2 (" + QString::fromStdString(pty.Device()) + ")")) << silence;
    EXPECT_TRUE(silence.contains("[ports]") && silence.contains("кабель")) << silence;
    EXPECT_EQ(form->ForTests().Store.SweepCount, 1) << "the sweep stays begun";

    // These letters are no sweep, yet they move the counter: bytes arriving after the report are
    // still taken in, and no third box appears.
    pty.Write(std::string(45, 'a'));
    EXPECT_TRUE(WaitFor([&] { return form->Label2->text() == "40"; }));
    EXPECT_EQ(boxes.Texts().size(), 2);
}

TEST_F(FirstEvening, AnAnsweringAnalyserGetsNoSilenceBox)
{
    Pty pty;
    Start(PortsSection(2, pty.Device()));
    form->ForTests().SilenceTimer->setInterval(300);
    BoxAnswerer boxes;
    Click(form->Button1);
    // 60 characters are the 23-byte header, two records of 17 and the first 3 bytes of a third, so
    // the sweep stops in the middle of a record.
    pty.Write(SweepText({140000, 4, 351}).substr(0, 60)); // the header and two records so far
    // The condition is never true, so this simply lets 600 ms pass, twice the timer's interval,
    // enough for an unwanted box to show up.
    WaitFor([] { return false; }, 600);
    EXPECT_EQ(boxes.Texts().size(), 1) << "the notice only";
}

// A shack laptop's 1024 x 768 screen holds the whole window, every control of the row in it,
// in either language.
TEST_F(FirstEvening, TheWindowFitsA1024By768Screen)
{
    for (const Language language : {Language::Russian, Language::English}) {
        SCOPED_TRACE(int(language));
        // Set before Start, so that the window is built and laid out with this language's texts.
        UseLanguage(language, false);
        Start();
        EXPECT_EQ(form->size(), QSize(1017, 665));
        for (QWidget* control : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (control->isVisible() && control->y() < 32) {
                // The row is the top 32 pixels. QRect::right() is the last pixel inside, hence the
                // comparison with width - 1.
                EXPECT_LE(control->geometry().right(), form->width() - 1)
                    << control->objectName().toStdString();
            }
        const QRect tools = form->ToolsButton->geometry();
        // Measures the drawn text rather than the label's own width, which may differ from it.
        EXPECT_GE(tools.left(),
                  form->Label2->x() + form->Label2->fontMetrics().horizontalAdvance("510110"))
            << "the byte figure of the largest sweep stays clear of it";
        EXPECT_EQ(form->ToolsButton->text(), language == Language::Russian ? "Меню ▾" : "Menu ▾");
        form->close();
        form.reset();
        std::remove(ConfigPath().c_str()); // the place kept is this screen's, no first start's
    }
    UseLanguage(Language::Russian, false); // as every other test expects
}

TEST_F(FirstEvening, TheBandListTakesTheWheelOnlyWithFocus)
{
    Start();
    form->activateWindow();
    // Focus takes effect only in an active window, and activation is asynchronous, so the test
    // waits for it before setting focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Button1->setFocus();
    Wheel(form->ComboBox1, 1);
    EXPECT_EQ(form->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(form->ComboBox1->currentText(), "1-10 MHz");

    form->ComboBox1->setFocus();
    ASSERT_TRUE(form->ComboBox1->hasFocus());
    Wheel(form->ComboBox1, 1);
    EXPECT_EQ(form->ComboBox1->currentText(), "10-20 MHz");
}

TEST_F(FirstEvening, TheListPositionFollowsTheSavedBand)
{
    // The bytes are the Windows-1251 spelling of the name expected below. A saved name that is in
    // the list also selects its entry, here index 3; one that is not, like "20 m typed", is kept
    // as plain text.
    Start("[band]\r\nline=\xC7\xE0\xE4\xE0\xED\xED\xFB\xE9\r\n");
    EXPECT_EQ(form->ComboBox1->currentText(), "Заданный");
    EXPECT_EQ(form->ComboBox1->currentIndex(), 3);
    form.reset();
    Start("[band]\r\nline=20 m typed\r\n");
    EXPECT_EQ(form->ComboBox1->currentText(), "20 m typed");
}

TEST_F(FirstEvening, EnterPressesTheFocusedButton)
{
    Start();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Edit1->setText("7");
    form->Button5->setFocus();
    QTest::keyClick(form->Button5, Qt::Key_Return);
    // Button5 hands the number in Edit1 to the port, so a changed ComNumber proves that Return
    // pressed it.
    EXPECT_EQ(form->Com1->ComNumber(), 7);
}

TEST_F(FirstEvening, TheWindowComesBackWhereItWasAndOnTheScreen)
{
    Start();
    form->resize(form->minimumWidth(), 500);
    form->move(0, 40);
    form->close();
    // The place is written on closing, so close() must come before the window is destroyed.
    EXPECT_NE(ReadFile(ConfigPath()).find("[window]\r\nleft=0\r\ntop=40\r\n"), std::string::npos);
    form.reset();
    Start();
    EXPECT_EQ(form->y(), 40);
    EXPECT_EQ(form->height(), 500);
    form.reset();

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // This config replaces the one saved above and puts the window far off the screen on both
    // axes; a top of -9000 has to come back as the screen's own top edge.
    Start("[window]\r\nleft=9000\r\ntop=-9000\r\nwidth=1000\r\nheight=400\r\n");
    EXPECT_TRUE(screen.intersects(form->geometry())) << "kept on the screen";
    EXPECT_EQ(form->y(), screen.top());
}

TEST_F(FirstEvening, StandardDialogsSpeakRussian)
{
    ASSERT_TRUE(UseLanguage(Language::Russian))
        << "qtbase_ru.qm is missing (Debian package qt6-translations-l10n)";
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The text of a standard button comes from Qt's translation file, not from the program's own
    // strings, so this fails if only the latter were switched.
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), "Отмена");
}

} // namespace

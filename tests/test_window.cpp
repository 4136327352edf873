/*
 * Drives the main window by clicks, keys and sent events, then checks what it shows, sends to the
 * port and keeps. A test calls Start, often with settings text that ties a COM number to a Pty, a
 * Simulator or a path that does not open. Click returns only once the boxes it opened are closed,
 * so whatever answers them, a BoxAnswerer or a timer, is set up before the click, and checks on an
 * open box run inside its callback. ForTests gives access to the stored sweep and the received
 * bytes, which some tests fill by hand first.
 */
#include "Version.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <gtest/gtest-spi.h>

#include "Dialogs.h"
#include "SweepParser.h"
#include "ToolsMenu.h"

namespace {

// The cases lie on both sides of the full stop, code 0x2E: the exclamation mark (0x21) and the
// double quote (0x22) sort before it and end the text as they are, while the slash (0x2F) sorts
// right after it and gets a stop. Empty text stays empty.
TEST(ErrorBox, AddsAFullStopOnlyAfterCharactersThatSortAfterIt)
{
    const std::pair<QString, QString> cases[] = {
        {"Порт не выбран", "Порт не выбран."},
        {"done.", "done."},
        {"x!", "x!"},
        {"'' is not a valid integer value", "'' is not a valid integer value."},
        {"end\"", "end\""},
        {"a/", "a/."},
        {"", ""},
        {"1", "1."},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(ErrorBoxText(message), shown) << message.toStdString();
}

using Window = WindowTest;

// A box that nobody answers fails the test within seconds, with its text, instead of hanging it.
TEST_F(Window, ABoxNobodyAnswersFailsTheTestWithItsText)
{
    // Static, so the lambda can use it without a capture. It is initialised once per process,
    // which is why the next line clears it for a repeated run.
    static bool returned;
    returned = false;
    // Passes only if the block causes exactly one non-fatal failure whose text contains the string
    // below. QMessageBox::critical runs its own event loop, so `returned` turns true only after
    // the box has been closed as well as reported.
    EXPECT_NONFATAL_FAILURE(
        {
            QTimer::singleShot(0, [] {
                QMessageBox::critical(nullptr, "Ошибка", "Порт занят другой программой");
                returned = true;
            });
            QElapsedTimer waited;
            waited.start();
            while (!returned && waited.elapsed() < 20000)
                QTest::qWait(20);
        },
        "Порт занят другой программой");
    EXPECT_TRUE(returned);
}

TEST_F(Window, ControlsAsDesigned)
{
    TForm1& f = Start();
    EXPECT_EQ(f.windowTitle(), "Tavrik");
    struct Expected
    {
        QWidget* widget;
        const char* name;
        QRect geometry;
        QString text;
    };
    const Expected controls[] = {
        {f.Button1, "Button1", {5, 5, 52, 20}, "Старт"},
        {f.Button2, "Button2", {61, 5, 52, 20}, "График"},
        // As wide as the window, which is as wide as the row with the tools button at its end.
        {f.Chart1, "Chart1", {0, 32, f.width(), 633}, ""},
        {f.Button3, "Button3", {117, 5, 60, 20}, "В файл"},
        {f.ComboBox1, "ComboBox1", {181, 5, 81, 21}, "1-10 MHz"},
        {f.CheckBox1, "CheckBox1", {272, 10, 51, 17}, "KCB"},
        {f.CheckBox2, "CheckBox2", {332, 10, 96, 17}, "Активное"},
        {f.CheckBox3, "CheckBox3", {437, 10, 111, 17}, "Реактивное"},
        {f.Button4, "Button4", {554, 5, 86, 20}, "Перерисовать"},
        {f.Label4, "Label4", {649, 10, 73, 13}, "№ COM-порта:"},
        {f.Edit1, "Edit1", {725, 5, 36, 21}, "2"},
        {f.Button5, "Button5", {765, 5, 56, 20}, "Измен."},
        {f.Label3, "Label3", {825, 10, 71, 13}, "Байт принято:"},
    };
    QWidget* previous = nullptr;
    for (const Expected& c : controls) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(f.findChild<QWidget*>(c.name), c.widget);
        // For labels only the top left corner is compared with the table, as their width has to
        // follow the text; the other widgets must match in size too.
        if (qobject_cast<QLabel*>(c.widget)) {
            EXPECT_EQ(c.widget->pos(), c.geometry.topLeft());
            EXPECT_GE(c.widget->width(), c.widget->sizeHint().width()) << "text not cut off";
        } else {
            EXPECT_EQ(c.widget->geometry(), c.geometry);
        }
        // Stays empty for a widget of none of these classes, which is what the chart's row
        // expects.
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(c.widget))
            text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(c.widget))
            text = l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(c.widget))
            text = e->text();
        else if (auto* cb = qobject_cast<QComboBox*>(c.widget))
            text = cb->currentText();
        EXPECT_EQ(text, c.text);
        // Tab order follows the table, labels excepted.
        if (!qobject_cast<QLabel*>(c.widget)) {
            if (previous) {
                QWidget* next = previous->nextInFocusChain();
                // Passes over chain members that are no tab stops of the form itself: widgets that
                // take no focus, labels and children nested inside another control.
                while (next->focusPolicy() == Qt::NoFocus || qobject_cast<QLabel*>(next) ||
                       next->parentWidget() != &f)
                    next = next->nextInFocusChain();
                EXPECT_EQ(next, c.widget);
            }
            previous = c.widget;
        }
    }
    EXPECT_EQ(f.Label2->text(), "0");
    EXPECT_EQ(f.Label2->pos(), QPoint(904, 10));
    EXPECT_FALSE(f.Button4->isEnabled());
    for (QCheckBox* box : {f.CheckBox1, f.CheckBox2, f.CheckBox3}) {
        EXPECT_TRUE(box->isChecked());
        EXPECT_TRUE(box->font().bold());
        EXPECT_EQ(box->font().pixelSize(), 13);
    }
    EXPECT_EQ(f.CheckBox2->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(f.font().pixelSize(), 11);
    ASSERT_EQ(f.ComboBox1->count(), 13);
    EXPECT_EQ(f.ComboBox1->itemText(3), "Заданный");
    EXPECT_EQ(f.ComboBox1->itemText(12), "160 m");
    EXPECT_TRUE(f.ComboBox1->isEditable());

    f.resize(1200, 800);
    EXPECT_EQ(f.Chart1->geometry(), QRect(0, 32, 1200, 768));
}

// "Старт"'s notice goes by itself when the sweep has ended.
// A close asked while the scanning notice is up (SIGTERM, SIGHUP, a logout) is kept: the notice
// closes, and once its loop has returned the window closes and its settings are saved.
TEST_F(Window, ACloseWhileTheNoticeIsUpIsCarriedOutAfterIt)
{
    Simulator sim(QStringList{}); // the analyser's pace: the notice stays up
    TForm1& f = Start(PortsSection(2, sim.Device()));
    ChooseBand("17 m");
    // Turned false by the callback, so after the click it also proves that the notice did appear.
    bool inside = true;
    BoxAnswerer boxes([&](const QString& text) {
        if (!text.startsWith("Идет сканирование"))
            return;
        // Called from within the notice's own event loop, on top of Button1's click handler, so
        // closing at once would take the window from under code that is still running.
        f.RequestClose();
        EXPECT_TRUE(f.isVisible()) << "not closed from inside the notice's loop";
        inside = false;
    });
    Click(f.Button1);
    EXPECT_FALSE(inside);
    EXPECT_FALSE(f.isVisible());
    // The band was chosen in this run, so finding it in the file shows that the late close saved
    // the settings.
    EXPECT_NE(ReadFile(ConfigPath()).find("17 m"), std::string::npos) << "settings saved";
}

TEST_F(Window, TheNoticeClosesItselfWhenTheSweepEnds)
{
    Simulator sim({"--full-speed", "--points", "5"});
    TForm1& f = Start(PortsSection(2, sim.Device()));
    bool closedItself = false;
    BoxAnswerer boxes([&](const QString& text) {
        if (!text.startsWith("Идет сканирование"))
            return;
        // QPointer turns null if the notice is deleted while RunUntil lets events run; a plain
        // pointer would dangle. The callback does not close the box, so the notice has to go by
        // itself within the wait.
        QPointer<QWidget> notice = QApplication::activeModalWidget();
        closedItself = RunUntil([&] { return !notice || !notice->isVisible(); }, 8000);
    });
    Click(f.Button1);
    EXPECT_TRUE(closedItself);
    EXPECT_EQ(boxes.Texts().size(), 1) << boxes.Texts().join("|").toStdString();
    EXPECT_EQ(f.Session->State(), SweepState::Ended);
}

TEST_F(Window, AboutNamesTheVersionTheFilesAndTheLicence)
{
    TForm1& f = Start();
    const QString about = AboutText(f.ForTests().ConfigFile, f.ForTests().DataFilePath);
    EXPECT_TRUE(about.startsWith("Tavrik " TAVRIK_VERSION "\n")) << about;
    EXPECT_TRUE(about.contains(QString::fromStdString(ConfigPath()))) << about;
    EXPECT_TRUE(about.contains(QString::fromStdString(dir.File("curent_data.txt")))) << about;
    EXPECT_TRUE(about.contains("GNU GPL")) << about;
}

// At any width the row is whole: no caption cut, the byte figure of the largest sweep in sight,
// the tools button after it and inside the window.
TEST_F(Window, NeverNarrowerThanItsRowOfControls)
{
    TForm1& f = Start();
    // Label2 starts at 904 in the layout checked above, so 300 and 800 are too narrow and the
    // window must stay wider than asked. 1017 comes twice, once on the way up and once shrinking
    // back from 1400.
    for (int width : {300, 800, 1017, 1400, 1017}) {
        SCOPED_TRACE(width);
        f.resize(width, 400);
        const int need = f.Label2->x() + f.Label2->fontMetrics().horizontalAdvance("0000000");
        EXPECT_GE(f.width(), std::max(width, need));
        EXPECT_GE(f.ToolsButton->x(), need);
        EXPECT_LE(f.ToolsButton->geometry().right(), f.width() - 1);
        EXPECT_GE(f.ToolsButton->x(), f.width() - f.ToolsButton->width() - 5) << "at the end";
        for (QPushButton* b :
             {f.Button1, f.Button2, f.Button3, f.Button4, f.Button5, f.ToolsButton})
            EXPECT_GT(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 4)
                << b->text().toStdString();
        for (QLabel* l : {f.Label4, f.Label3})
            EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
        EXPECT_LE(f.Label4->geometry().right(), f.Edit1->x());
        EXPECT_LE(f.Label3->geometry().right(), f.Label2->x());
    }
}

// Ticking a curve before a sweep changes the box but leaves redraw off. After a start, even with
// no byte received, a tick enables it, and the redraw turns it off again.
TEST_F(Window, CheckBoxEnablesRedrawOnlyOnceASweepIsBegun)
{
    Pty pty;
    TForm1& f = Start(PortsSection(2, pty.Device()));
    Click(f.CheckBox3);
    EXPECT_FALSE(f.CheckBox3->isChecked());
    EXPECT_FALSE(f.Button4->isEnabled());

    BoxAnswerer boxes;
    Click(f.Button1);
    ASSERT_EQ(f.ForTests().Store.SweepCount, 1);
    Click(f.CheckBox1);
    EXPECT_TRUE(f.Button4->isEnabled());
    Click(f.Button4);
    EXPECT_FALSE(f.Button4->isEnabled());
}

TEST_F(Window, StartOnAPortThatCannotOpen)
{
    TForm1& f = Start(PortsSection(2, dir.File("gone")));
    // Leftovers of an earlier reception, planted to show that a failed start clears them although
    // the port never opened.
    f.ForTests().Received.ReceivedText = "old";
    f.ForTests().Received.ReceivedByteCount = 3;
    BoxAnswerer boxes;
    Click(f.Button1);
    ASSERT_EQ(boxes.Texts().size(), 1);
    EXPECT_TRUE(boxes.Texts()[0].startsWith("Не удалось открыть порт COM2 (" +
                                            QString::fromStdString(dir.File("gone")) + ")"));
    EXPECT_TRUE(boxes.Texts()[0].endsWith("."));
    EXPECT_EQ(boxes.Titles()[0], QCoreApplication::applicationName());
    EXPECT_EQ(f.ForTests().Store.SweepCount, 0);
    EXPECT_EQ(f.ForTests().Received.ReceivedByteCount, 0);
    EXPECT_TRUE(f.ForTests().Received.ReceivedText.empty());
}

TEST_F(Window, NoticeStaysOpenWhileBytesAreCounted)
{
    Pty pty;
    TForm1& f = Start(PortsSection(2, pty.Device()));
    ChooseBand("20 m");
    QStringList labelWhileOpen;
    // The callback plays the analyser while the notice is open: 45 bytes arrive, 20 are taken, one
    // more byte sets off the next 20, and 45 + 1 - 40 = 6 remain in the input buffer, as checked
    // at the end.
    BoxAnswerer boxes([&](const QString&) {
        EXPECT_EQ(pty.Read(50), "8");
        pty.Write(std::string(45, 'z')); // one trigger takes 20, 25 wait
        WaitFor([&] { return f.Label2->text() != "0"; });
        labelWhileOpen << f.Label2->text();
        pty.Write("z"); // the next trigger takes 20 more
        WaitFor([&] { return f.Label2->text() != "20"; });
        labelWhileOpen << f.Label2->text();
    });
    Click(f.Button1);
    ASSERT_EQ(boxes.Texts(), QStringList{"Идет сканирование. Дождитесь окончания приема-цифры в "
                                         "правом верхнем углу!"});
    EXPECT_EQ(labelWhileOpen, (QStringList{"20", "40"}));
    EXPECT_EQ(f.Com1->InBuffUsed(), 6);
}

// With nothing received, the graph button tries to read a number from empty text, and the box
// quotes that text. The port stays closed.
TEST_F(Window, GraphBeforeAnyStartTakesNothing)
{
    TForm1& f = Start();
    BoxAnswerer boxes;
    Click(f.Button2);
    EXPECT_FALSE(f.Com1->IsOpen());
    EXPECT_EQ(boxes.Texts(), QStringList{"'' is not a valid integer value."});
}

TEST_F(Window, NonNumericPortAtStartUpStillShowsTheWindow)
{
    // Created before Start, since the box about `abc` belongs to start-up itself.
    BoxAnswerer boxes;
    TForm1& f = Start("[show]\r\nakt=0\r\n[com]\r\nnumb=abc\r\n[band]\r\nline=40 m\r\n");
    WaitFor([&] { return !boxes.Texts().isEmpty(); }, 500);
    EXPECT_EQ(boxes.Texts(), QStringList{"'abc' is not a valid integer value."});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Edit1->text(), "abc");
    // A bad port number does not hold up the other settings: akt=0 clears this box and line=40 m
    // sets the band.
    EXPECT_FALSE(f.CheckBox2->isChecked());
    EXPECT_EQ(f.ComboBox1->currentText(), "40 m");
    EXPECT_EQ(f.ForTests().Store.SweepCount, 0) << "applying settings fired no handler";
}

TEST_F(Window, BandChangeReleasesTheStoreAndResetsReception)
{
    Pty pty;
    TForm1& f = Start(PortsSection(2, pty.Device()));
    BoxAnswerer boxes;
    Click(f.Button1);
    // Planted values: a band change must drop the sweep and the byte count but leave
    // LastPointIndex at 41.
    f.ForTests().Store.LastPointIndex = 41;
    f.ForTests().Received.ReceivedText = "abc";
    f.ForTests().Received.ReceivedByteCount = 3;
    ChooseBand("40 m");
    EXPECT_EQ(f.ForTests().Store.SweepCount, 0);
    EXPECT_FALSE(f.ForTests().Store.CurrentSweep.Held());
    EXPECT_EQ(f.ForTests().Store.LastPointIndex, 41);
    EXPECT_EQ(f.ForTests().Received.ReceivedByteCount, 0);
    EXPECT_TRUE(boxes.Texts().size() == 1);
}

TEST_F(Window, ChangedPortNumberIsUsedAtTheNextStart)
{
    Pty first, second;
    TForm1& f = Start(PortsSection(2, first.Device()) + "COM5=" + second.Device() + "\r\n");
    BoxAnswerer boxes;
    f.Edit1->setText("5");
    // Button5 hands the typed number over. Further down, a text that is no number brings a box and
    // leaves port 5 in force.
    Click(f.Button5);
    Click(f.Button1);
    EXPECT_EQ(second.Read(50), "0");
    EXPECT_EQ(first.Read(10), "");
    f.Edit1->setText("five");
    Click(f.Button5);
    EXPECT_EQ(boxes.Texts().last(), "'five' is not a valid integer value.");
    EXPECT_EQ(f.Com1->ComNumber(), 5);
}

TEST_F(Window, LostDeviceShowsOneBoxAndTheNextStartReopens)
{
    // Held by pointer so that the device can vanish in the middle of the test.
    auto pty = std::make_unique<Pty>();
    TForm1& f = Start(PortsSection(2, pty->Device()));
    BoxAnswerer boxes;
    Click(f.Button1);
    // Of these 30 bytes one trigger takes 20. The count is still 20 after the loss, as what was
    // received is kept.
    pty->Write(std::string(30, '1'));
    WaitFor([&] { return f.ForTests().Received.ReceivedByteCount == 20; });
    pty.reset(); // unplugged
    ASSERT_TRUE(WaitFor([&] { return boxes.Texts().size() == 2; }));
    // The condition is never true, so this just lets events run for the whole wait, giving a
    // repeated box time to show up.
    WaitFor([] { return false; }, 200);
    EXPECT_EQ(boxes.Texts().size(), 2);
    EXPECT_TRUE(boxes.Texts()[1].startsWith("Связь с портом COM2"))
        << boxes.Texts()[1].toStdString();
    EXPECT_FALSE(f.Com1->IsOpen());
    EXPECT_EQ(f.ForTests().Received.ReceivedByteCount, 20);

    Pty back;
    // Rewritten while the window is open: the next start has to read the ports again to find the
    // new device, even though COM2 keeps its number.
    WriteFile(ConfigPath(), PortsSection(2, back.Device()));
    Click(f.Button1);
    EXPECT_TRUE(f.Com1->IsOpen());
    EXPECT_EQ(back.Read(50), "0");
}

} // namespace

namespace {

// Answers the port choice: picks `device`, or cancels when it is empty.
void AnswerPortChoice(const QString& device, QStringList* offered)
{
    // Arms a timer instead of waiting, because the caller's next click blocks in the dialog. While
    // another window or none is modal, it arms itself again every 20 ms. The lambda copies
    // `device`, but `offered` is a bare pointer and must outlive the answer.
    QTimer::singleShot(20, [=] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            AnswerPortChoice(device, offered);
            return;
        }
        *offered = dialog->comboBoxItems();
        if (device.isEmpty()) {
            dialog->reject();
        } else {
            dialog->setTextValue(device);
            dialog->accept();
        }
    });
}

// Port 0 stands for a device picked from a list. The test cancels the choice, makes it, restarts
// with it kept, and finally asks again.
TEST_F(Window, PortZeroAsksForTheDevice)
{
    Pty pty;
    TForm1& f =
        Start(PortsSection(4, pty.Device()) + "COM5=/dev/no-such-device\r\n[com]\r\nnumb=0\r\n");
    BoxAnswerer boxes;
    QStringList offered;
    AnswerPortChoice("", &offered);
    Click(f.Button1);
    EXPECT_TRUE(offered.contains(QString::fromStdString(pty.Device())));
    // A configured path with no device behind it is left out of the list.
    EXPECT_FALSE(offered.contains("/dev/no-such-device"));
    ASSERT_EQ(boxes.Texts().size(), 1);
    EXPECT_EQ(boxes.Texts()[0], "Порт не выбран: выбор порта отменен.");
    EXPECT_EQ(f.ForTests().Store.SweepCount, 0);

    AnswerPortChoice(QString::fromStdString(pty.Device()), &offered);
    Click(f.Button1);
    EXPECT_TRUE(f.Com1->IsOpen());
    EXPECT_EQ(pty.Read(50), "0");

    // Kept for port 0 as a hand edit would write it: the next start opens it without asking.
    f.close();
    EXPECT_NE(ReadFile(ConfigPath()).find("COM0=" + pty.Device() + "\r\n"), std::string::npos);
    TForm1& again = Start();
    offered.clear();
    Click(again.Button1);
    EXPECT_TRUE(again.Com1->IsOpen());
    EXPECT_EQ(pty.Read(50), "0");
    EXPECT_TRUE(offered.isEmpty()) << "not asked";
    // "Измен." with 0 asks again, the kept device offered first.
    AnswerPortChoice(QString::fromStdString(pty.Device()), &offered);
    Click(again.Button5);
    Click(again.Button1);
    EXPECT_FALSE(offered.isEmpty()) << "asked";
    EXPECT_EQ(pty.Read(50), "0");
}

TEST_F(Window, APortThatDoesNotOpenPointsToTheList)
{
    TForm1& f = Start(PortsSection(2, dir.File("missing")));
    BoxAnswerer boxes;
    Click(f.Button1);
    ASSERT_EQ(boxes.Texts().size(), 1);
    EXPECT_TRUE(boxes.Texts()[0].endsWith("Выберите порт 0, чтобы выбрать устройство из списка."))
        << boxes.Texts()[0].toStdString();
}

} // namespace

namespace {

// One QMenu object serves the right click, the button and the menu key; only the right click adds
// the entry that needs a place on the chart.
TEST_F(Window, RightClickTheButtonAndTheMenuKeyOpenOneToolsMenu)
{
    TForm1& f = Start();
    f.show();
    f.activateWindow();
    // Shortcuts work only in the active window, so without activation the key checks further down
    // would fail for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto titles = [](QMenu* menu) {
        QStringList texts;
        for (QAction* action : menu->actions())
            if (action->isVisible() && !action->isSeparator())
                texts << action->text();
        return texts;
    };
    // The popup is given time in the event loop before it is asked for; with no menu open the
    // result is null.
    auto opened = [] {
        QTest::qWait(50);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    };
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(300, 300),
                            f.Chart1->mapToGlobal(QPoint(300, 300)));
    QApplication::sendEvent(f.Chart1, &event);
    QMenu* menu = opened();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu, static_cast<QMenu*>(f.Tools));
    const QStringList groups{"Сканирование", "Антенна", "Кабель и согласование", "У антенны",
                             "Файлы",        "Вид",     "Язык / Language",       "О программе"};
    EXPECT_EQ(titles(menu), QStringList{"Поставить маркер здесь"} + groups);
    EXPECT_TRUE(titles(f.Tools->Scanning).contains("Рисовать во время приема"));
    EXPECT_EQ(titles(f.Tools->Files).mid(3),
              (QStringList{"Журнал...", "Вести журнал", "Убрать кривые журнала", "Отчёт...",
                           "Копировать изображение", "Сохранить изображение в PNG..."}));
    f.Tools->MarkerHere->trigger();
    menu->close();
    ASSERT_EQ(f.Chart1->Markers().size(), 1u);
    // The marker is kept as an axis value, so the clicked pixel is converted before comparing,
    // with 1 unit of tolerance.
    EXPECT_NEAR(f.Chart1->Markers()[0], f.Chart1->xAxis->pixelToCoord(300), 1) << "where clicked";
    // Cleared so that the single marker counted after Ctrl+M can only be the new one.
    f.Chart1->SetMarkers({});
    f.Tools->CopyImage->trigger();
    EXPECT_EQ(QApplication::clipboard()->pixmap().size(), f.Chart1->size());

    for (auto open : {std::function<void()>([&] { Click(f.ToolsButton); }),
                      std::function<void()>([&] { QTest::keyClick(f.Edit1, Qt::Key_Menu); })}) {
        open();
        EXPECT_EQ(opened(), static_cast<QMenu*>(f.Tools));
        EXPECT_EQ(titles(f.Tools), groups) << "no point clicked";
        f.Tools->close();
    }
    // The frequent entries say their keys, and the keys work with the menu closed.
    const std::pair<QAction*, const char*> keys[] = {
        {f.Tools->Start, "F5"},        {f.Tools->Build, "F6"},
        {f.Tools->Repeat, "Ctrl+R"},   {f.Tools->PlaceMarker, "Ctrl+M"},
        {f.Tools->Feedline, "Ctrl+K"}, {f.Tools->Matching, "Ctrl+T"}};
    for (const auto& [action, key] : keys)
        EXPECT_EQ(action->shortcut(), QKeySequence(key)) << key;
    QTest::keyClick(&f, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(f.Chart1->Markers().size(), 1u) << "a marker in the middle of the chart";
    // Switches Repeat on through the shortcut alone; closing the window then saves it for the
    // second one.
    QTest::keyClick(&f, Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(f.ForTests().Own.Sweep.Repeat);
    // Kept on from the last run: the first press turns it off, the menu never opened.
    f.close();
    TForm1& again = Start();
    again.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&again));
    // The action has to know from the saved settings that Repeat is on before the menu is first
    // shown. Taken as off, it would be switched on by this press and leave Repeat true.
    QTest::keyClick(&again, Qt::Key_R, Qt::ControlModifier);
    EXPECT_FALSE(again.ForTests().Own.Sweep.Repeat);
}

} // namespace

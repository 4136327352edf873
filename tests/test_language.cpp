// The program in English: which language a start chooses, every text a user can read in it,
// and the change of language while windows are open.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <qcustomplot.h>

#include "Behaviour.h"
#include "BigReadout.h"
#include "CableWindow.h"
#include "ChartOps.h"
#include "Dialogs.h"
#include "FieldMode.h"
#include "Language.h"
#include "MarkerPanel.h"
#include "MatchWindow.h"
#include "MatchingTool.h"
#include "ModelTool.h"
#include "SmithChart.h"
#include "SurveyWindow.h"
#include "SweepSession.h"
#include "SweepText.h"
#include "ToolsMenu.h"
#include "TrendStrip.h"
#include "WindowFixture.h"
#include "WindowTools.h"

namespace {

// One Cyrillic letter is enough, so a text that is only partly translated counts as well.
bool Cyrillic(const QString& text)
{
    static const QRegularExpression letter("[\u0400-\u04FF]");
    return text.contains(letter);
}

// Every text `root` and what is under it shows: captions, titles, tooltips, placeholders,
// suffixes, list and table entries, menu entries, and what a chart draws.
QStringList ReadableTexts(QWidget* root)
{
    QStringList texts;
    // Drops empty texts and puts the widget's class and object name before the others, so that a
    // failing test names the place to look.
    auto add = [&](const QString& where, const QString& text) {
        if (!text.isEmpty())
            texts << where + ": " + text;
    };
    auto actions = [&](const QList<QAction*>& list, const QString& where) {
        for (QAction* action : list) {
            // The one entry written in both languages, so that either reader finds it.
            if (action->menu() && action->menu()->objectName() == "LanguageMenu")
                continue;
            add(where + " action", action->text());
            // Without a tooltip of its own an action reports its text minus the "&": "&File" gives
            // "File". Such a tip would only repeat the entry above, so it is passed as empty and
            // dropped.
            add(where + " action tip",
                action->toolTip() == action->text().remove('&') ? QString() : action->toolTip());
        }
    };
    // findChildren goes down through all levels but leaves out the root itself, hence the prepend.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        const QString where = w->metaObject()->className() + QString(" ") + w->objectName();
        // Leaves out what belongs to the language menu; the check after it leaves out the menu
        // itself.
        if (w->parentWidget() && w->parentWidget()->objectName() == "LanguageMenu")
            continue;
        if (w->objectName() == "LanguageMenu")
            continue;
        if (w->isWindow())
            add(where + " title", w->windowTitle());
        add(where + " tip", w->toolTip());
        actions(w->actions(), where);
        // These casts are not exclusive. A widget is asked for every kind of text it can hold, and
        // base classes cover their descendants: check boxes and push buttons both arrive here.
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            add(where, b->text());
        if (auto* l = qobject_cast<QLabel*>(w))
            add(where, l->text());
        if (auto* g = qobject_cast<QGroupBox*>(w))
            add(where, g->title());
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            add(where, e->text());
            add(where + " placeholder", e->placeholderText());
        }
        // The text of a spin box includes its prefix and suffix, so units are examined along with
        // the number.
        if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
            add(where, s->text());
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                add(where + " item", c->itemText(i));
        if (auto* list = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i)
                add(where + " item", list->item(i)->text());
        // Headers and cells exist only once an item has been set; the null checks pass over the
        // rest.
        if (auto* t = qobject_cast<QTableWidget*>(w))
            for (int c = 0; c < t->columnCount(); ++c) {
                if (t->horizontalHeaderItem(c))
                    add(where + " column", t->horizontalHeaderItem(c)->text());
                for (int r = 0; r < t->rowCount(); ++r)
                    if (t->item(r, c))
                        add(where + " cell", t->item(r, c)->text());
            }
        if (auto* menu = qobject_cast<QMenu*>(w))
            add(where + " menu", menu->title());
        // A chart paints its words itself, so they are no child widgets and must be gathered from
        // its axes, items and layout.
        if (auto* plot = qobject_cast<QCustomPlot*>(w)) {
            for (QCPAxis* axis : plot->axisRect()->axes())
                add(where + " axis", axis->label());
            // Hidden items are left out, as they may hold text that nobody sees at the moment.
            for (int i = 0; i < plot->itemCount(); ++i)
                if (auto* item = qobject_cast<QCPItemText*>(plot->item(i)); item && item->visible())
                    add(where + " item", item->text());
            // An empty layout cell gives a null element, which the cast passes on as null.
            for (int i = 0; i < plot->plotLayout()->elementCount(); ++i)
                if (auto* text = qobject_cast<QCPTextElement*>(plot->plotLayout()->elementAt(i)))
                    add(where + " caption", text->text());
        }
    }
    return texts;
}

// Keeps the place prefix in each entry, so a joined list serves directly as the failure message.
QStringList CyrillicIn(QWidget* root)
{
    QStringList found;
    for (const QString& text : ReadableTexts(root))
        if (Cyrillic(text))
            found << text;
    return found;
}

// What the program would choose on a system with this environment, as a start of it decides.
QString LanguageOf(const QString& lang, const QString& configPath = {})
{
    // A separate process, because the choice is made at start from the environment, and this test
    // program has already started.
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Any of these could outweigh or replace LANG on the machine running the tests, so all four go
    // before the wanted one is set.
    for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(name);
    // A null string leaves LANG unset, while an empty one would set it to nothing; the two are
    // different environments.
    if (!lang.isNull())
        env.insert("LANG", lang);
    probe.setProcessEnvironment(env);
    probe.start(LANGUAGE_PROBE, configPath.isEmpty() ? QStringList() : QStringList{configPath});
    EXPECT_TRUE(probe.waitForFinished(10000));
    return QString::fromLatin1(probe.readAllStandardOutput()).trimmed();
}

class English : public WindowTest
{
protected:
    void TearDown() override
    {
        // The language in force is shared by the whole process and outlives the window, so it is
        // put back after the fixture's own teardown.
        WindowTest::TearDown();
        UseLanguage(Language::Russian, false); // as every other test expects
    }
    void Switch(Language language)
    {
        UseLanguage(language, false);
        // Windows may queue further work while they handle the change; the second pass gives that
        // a turn before anything is compared.
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // A band swept twice (the antenna cut in between), built as "График" builds it, a marker.
    void BuildTwoSweeps()
    {
        SweepPlan plan;
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(PlanForCommand('8', plan)); // 20 m
        form->Session->BuildText(SweepText(plan, -40));
        form->Session->BuildText(SweepText(plan, -20));
        form->Markers->PlaceAt(14150);
    }
};

TEST(LanguageRule, SystemAndKeptChoice)
{
    // Russian, Ukrainian and Belarusian systems get Russian and the other named languages English.
    // "C", "POSIX" and no setting at all name no language and fall to Russian.
    const struct
    {
        const char* lang;
        const char* expected;
    } cases[] = {
        {"ru_RU.UTF-8", "ru"}, {"uk_UA.UTF-8", "ru"}, {"be_BY.UTF-8", "ru"}, {"en_US.UTF-8", "en"},
        {"en_GB.UTF-8", "en"}, {"de_DE.UTF-8", "en"}, {"pl_PL.UTF-8", "en"}, {"C", "ru"},
        {"C.UTF-8", "ru"},     {"POSIX", "ru"},       {nullptr, "ru"},
    };
    // The null entry must reach LanguageOf as a null QString, since that is what leaves LANG
    // unset.
    for (const auto& c : cases)
        EXPECT_EQ(LanguageOf(c.lang ? QString(c.lang) : QString()), c.expected)
            << (c.lang ? c.lang : "(no LANG)");

    // The choice kept in config.ini wins over the system's; a value it cannot use does not.
    TempDir dir;
    // "EN" under "C" gives English where the system alone would give Russian, so the case of the
    // kept value does not matter. "de" is no usable choice and the system decides: English under
    // en_US, Russian under ru_RU. An empty value behaves the same way.
    const struct
    {
        const char* key;
        const char* lang;
        const char* expected;
    } kept[] = {{"en", "ru_RU.UTF-8", "en"}, {"ru", "en_US.UTF-8", "ru"},
                {"EN", "C", "en"},           {"de", "en_US.UTF-8", "en"},
                {"de", "ru_RU.UTF-8", "ru"}, {"", "de_DE.UTF-8", "en"}};
    for (const auto& k : kept) {
        WriteFile(dir.File("config.ini"), std::string("[window]\r\nlanguage=") + k.key + "\r\n");
        EXPECT_EQ(LanguageOf(k.lang, QString::fromStdString(dir.File("config.ini"))), k.expected)
            << k.key << " with " << k.lang;
    }
    // With no config file there is no kept choice, and the system's language decides.
    EXPECT_EQ(LanguageOf("de_DE.UTF-8", QString::fromStdString(dir.File("missing.ini"))), "en");
}

TEST_F(English, EveryWindowAndMenuSpeaksEnglish)
{
    // Set before the start, so this test covers texts as they are first made; the change while
    // windows are open is tested separately.
    UseLanguage(Language::English);
    Start("[band]\r\nline=20 m\r\n");
    BuildTwoSweeps();
    // Everything is opened first because the walk below passes over windows that are not visible.
    form->Chart1ShowSmith();
    form->Chart1ShowMatching();
    form->Chart1Survey();
    form->Chart1MeasureCable();
    form->Field->ShowPhone(form.get());
    form->Field->ToggleBig(form.get());
    form->Models->Show();
    QApplication::processEvents();

    QStringList found;
    int walked = 0;
    // The modal dialogs: looked at while open, then closed.
    for (void (TForm1::*dialog)() : {&TForm1::Chart1Feedline, &TForm1::Chart1SetElement}) {
        bool seen = false;
        // The timer has to be armed before the dialog is called: the call returns only when the
        // dialog closes, and the timer fires inside the dialog's own event loop. Closing it there
        // lets the test go on.
        QTimer::singleShot(100, [&] {
            if (QWidget* open = QApplication::activeModalWidget()) {
                found << CyrillicIn(open);
                seen = true;
                open->close();
            }
        });
        (form.get()->*dialog)();
        // Stays false if no modal dialog was up when the timer fired, so a dialog that never
        // opened cannot pass unexamined.
        EXPECT_TRUE(seen);
    }
    // Menus are taken even while hidden, since a menu is visible only as long as it is open.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() || qobject_cast<QMenu*>(window)) {
            found << CyrillicIn(window);
            walked += static_cast<int>(ReadableTexts(window).size());
        }
    EXPECT_TRUE(found.isEmpty()) << found.join("\n").toStdString();
    // An empty walk would find no Cyrillic either. The lower bound keeps the check above from
    // passing for that reason.
    EXPECT_GT(walked, 250) << "every window and menu walked";

    // The pictures' words: the caption and the summary drawn on the chart.
    EXPECT_FALSE(form->Panel->isHidden());
    EXPECT_FALSE(form->Strip->isHidden());
    const QStringList shown = ReadableTexts(form.get());
    // Either wording will do: which one the summary uses depends on the sweep.
    EXPECT_TRUE(shown.filter("Resonance: ").size() + shown.filter("min. SWR").size() > 0)
        << shown.join("\n").toStdString();
    EXPECT_EQ(PictureCaption("20 m", QDateTime(QDate(2026, 12, 16), QTime(21, 30)), true),
              "20 m   16.12.2026 21:30   solid lines: current sweep, dotted: previous");
    EXPECT_EQ(form->ComboBox1->itemText(3), "Custom");
    EXPECT_EQ(form->Button1->text(), "Start");
}

TEST_F(English, TheSwitchSaysEveryOpenWindowAnewAndIsKept)
{
    Start("[band]\r\nline=Заданный\r\n");
    BuildTwoSweeps();
    form->Chart1ShowMatching();
    QComboBox* where = form->ForTests().Matcher->Where;
    where->setCurrentIndex(1); // the resonance, after the marker
    // Makes sure that the second entry really is the resonance before its survival is tested.
    ASSERT_TRUE(where->currentText().startsWith("резонанс"));
    form->Chart1MeasureCable();
    auto* cable = form->findChild<CableWindow*>("CableWindow");
    ASSERT_TRUE(cable);
    // The full list of texts, kept for comparison after the switch to English and back.
    const QStringList russian = ReadableTexts(cable);
    EXPECT_EQ(cable->windowTitle(), "Кабель: измерить");
    EXPECT_EQ(form->ComboBox1->currentText(), "Заданный");

    QAction* english = nullptr;
    // The menu names each language in that language, so the entry is found by the same text
    // whichever is in force.
    for (QAction* a : form->Tools->Languages->actions())
        if (a->text() == "English")
            english = a;
    ASSERT_TRUE(english);
    // Triggers the menu entry instead of calling UseLanguage, so the path a user takes is tested,
    // including the keeping of the choice.
    english->trigger();
    QApplication::processEvents();
    EXPECT_EQ(LanguageInForce(), Language::English);
    EXPECT_EQ(cable->windowTitle(), "Measure cable");
    EXPECT_EQ(cable->SweepOpen->text(), "Sweep open");
    EXPECT_EQ(cable->OpenState->text(), "none");
    EXPECT_EQ(cable->Resonances->horizontalHeaderItem(0)->text(), "End");
    EXPECT_TRUE(CyrillicIn(cable).isEmpty()) << CyrillicIn(cable).join("\n").toStdString();
    // The chart's summary and marks, the marker panel, the trend strip and the matching window
    // were said in Russian: all of them again, and the sweeps are still there.
    EXPECT_TRUE(CyrillicIn(form.get()).isEmpty())
        << CyrillicIn(form.get()).join("\n").toStdString();
    EXPECT_TRUE(form->Chart1->HasAnalysis()) << "a new name of the band is no new band";
    // One point for each of the two sweeps built; a change taken for a new band would show here as
    // lost points.
    EXPECT_EQ(form->ForTests().Trend.Points().size(), 2u);
    EXPECT_TRUE(where->currentText().startsWith("resonance")) << "the choice kept";
    // The band is the one it was: shown as the language says it, kept as config.ini knows it.
    EXPECT_EQ(form->ComboBox1->currentText(), "Custom");
    // The label follows the language, but BandOf must give the one name that config.ini and the
    // band command know.
    EXPECT_EQ(BandOf(*form->ComboBox1), "Заданный");

    // Back to Russian: every text as it read before.
    for (QAction* a : form->Tools->Languages->actions())
        if (a->text() == "Русский")
            a->trigger();
    QApplication::processEvents();
    // Compares every text at once, so one that was translated to English and never back shows up.
    EXPECT_EQ(ReadableTexts(cable), russian);
    // English once more, so that the file written on closing has a choice other than the Russian
    // it started with.
    english->trigger();
    QApplication::processEvents();

    form->close();
    const std::string saved = ReadFile(ConfigPath());
    EXPECT_NE(saved.find("language=en\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("line=Заданный\r\n"), std::string::npos)
        << "the band as config.ini always knew it: " << saved;
}

TEST_F(English, FailuresOfThePlainLayersAreSaidInEnglish)
{
    UseLanguage(Language::English);
    BoxAnswerer boxes;
    Start();
    // Neither file exists. The first must still be refused for its extension, which shows that the
    // format is judged before the file is opened; the second has a known extension and fails on
    // reading.
    for (const char* name : {"sweep.xyz", "missing.csv"})
        Guarded([&] { form->Files->OpenReference(QString::fromStdString(dir.File(name))); });
    Click(form->Button3);
    // The order counts: the two refused files, then the button pressed with no sweep built.
    ASSERT_EQ(boxes.Texts().size(), 3);
    EXPECT_EQ(boxes.Texts()[0],
              QString::fromStdString("Unknown file format " + dir.File("sweep.xyz") +
                                     ": the extension must be .s1p, .csv or .txt."));
    // Only the beginning is compared, because the reason after the colon comes from the system.
    EXPECT_TRUE(boxes.Texts()[1].startsWith(
        QString::fromStdString("Could not read the file " + dir.File("missing.csv") + ": ")))
        << boxes.Texts()[1].toStdString();
    EXPECT_EQ(boxes.Texts()[2], "Nothing to write: the current sweep has not been graphed (press "
                                "\"Graph\")");
}

// What the windows hold stays through a change of language, and says itself anew.
TEST_F(English, TheSwitchKeepsTheSurveysRowsTheShownAnalysisAndTheCustomBand)
{
    BoxAnswerer boxes;
    Simulator sim{{"--full-speed", "--multiband"}};
    Start(PortsSection(2, sim.Device()) + "[band]\r\nline=Заданный\r\n[chart]\r\nlive=0\r\n");
    form->Chart1Survey();
    SurveyWindow& survey = *form->ForTests().Surveyor;
    survey.StartButton->click();
    // The survey runs on the event loop, so the loop has to be kept going until the run ends.
    ASSERT_TRUE(RunUntil([&] { return !survey.Run.Running(); }, 60000));
    ASSERT_EQ(survey.Table->rowCount(), 9);
    // Closing only hides the window here: the survey is still used below, and its rows must follow
    // the language while it is out of sight.
    survey.close();

    // A sweep begun over a built one: its curves and summary stay while the next one comes.
    form->Survey->ShowBand("20 m", survey.Run.Done()[4].Text);
    ASSERT_TRUE(form->Chart1->HasAnalysis());
    ChooseBand("Заданный");
    // Builds the same sweep again under the custom band, so the chart holds curves of the band
    // whose label is about to change.
    form->Session->BuildText(survey.Run.Done()[4].Text);
    // Starts a sweep that has not been built when the language changes. The analysis on the chart
    // still belongs to the earlier one and must not be dropped.
    Click(form->Button1);
    ASSERT_TRUE(form->Chart1->HasAnalysis());

    Switch(Language::English);
    EXPECT_EQ(survey.Table->rowCount(), 9) << "rows lost on a change of language";
    EXPECT_TRUE(CyrillicIn(&survey).isEmpty()) << CyrillicIn(&survey).join("\n").toStdString();
    EXPECT_TRUE(form->Chart1->HasAnalysis()) << "the summary of the curves shown went";
    EXPECT_EQ(form->ComboBox1->currentText(), "Custom");

    Switch(Language::Russian);
    EXPECT_EQ(form->ComboBox1->currentText(), "Заданный");
    EXPECT_EQ(BandOf(*form->ComboBox1), "Заданный");
    form->close();
    // After going there and back the saved band must still be the Russian name, not the "Custom"
    // shown in between.
    const std::string saved = ReadFile(ConfigPath());
    EXPECT_NE(saved.find("line=Заданный\r\n"), std::string::npos) << saved;
}

TEST_F(English, TheCableWindowAndTheProgressLineFollow)
{
    BoxAnswerer boxes;
    Simulator sim;
    Start(PortsSection(2, sim.Device()) + "[band]\r\nline=Заданный\r\n");
    Click(form->Button1);
    // Waits for the sweep to finish, so that the switch meets a line already written and has to
    // say it again.
    ASSERT_TRUE(RunUntil([&] { return ProgressLine().startsWith("Готово"); }, 20000));
    Switch(Language::English);
    EXPECT_TRUE(ProgressLine().startsWith("Done: ")) << ProgressLine().toStdString();

    form->Chart1MeasureCable();
    auto* cable = form->findChild<CableWindow*>("CableWindow");
    ASSERT_TRUE(cable);
    cable->SweepOpen->click();
    // The state begins with "sweeping" while the sweep runs. The wait matches the English word
    // because the language was switched before the click.
    ASSERT_TRUE(RunUntil([&] { return !cable->OpenState->text().startsWith("sweeping"); }, 20000));
    EXPECT_TRUE(cable->OpenState->text().startsWith("Custom: "))
        << cable->OpenState->text().toStdString();
    Switch(Language::Russian);
    // The band's name is part of the finished state text, so the line must be put together again
    // from the band and not kept as it was first written.
    EXPECT_TRUE(cable->OpenState->text().startsWith("Заданный: "))
        << cable->OpenState->text().toStdString();
}

} // namespace
